#include "Platform/Portal/DesktopPortal.h"
#include "Platform/Portal/PortalGlobalShortcuts.h"
#include "Platform/Portal/PortalPasteKeystroke.h"
#include "Platform/Process/Defaults.h"
#include "Support/Preferences.h"
#include "TestSupport/FakeRemoteDesktopPortal.h"
#include "TestSupport/FakeShortcutsPortal.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/PrivateSessionBus.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

using State = PortalPasteKeystroke::State;

namespace {

// The desktop's portal offering both GlobalShortcuts and RemoteDesktop at its one path: each call
// goes to the fake of its interface, a session's Close to the fake that made the session.
class FakeDesktopPortals final : public QDBusVirtualObject {
public:
    FakeDesktopPortals(FakeShortcutsPortal &shortcuts, FakeRemoteDesktopPortal &remoteDesktop)
        : m_shortcuts(shortcuts)
        , m_remoteDesktop(remoteDesktop)
    {
    }

    QString introspect(const QString &) const override { return {}; }
    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override
    {
        const QString shortcutsInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
        const bool forShortcuts = message.interface() == shortcutsInterface
            || (message.member() == u"Get"
                && message.arguments().value(0).toString() == shortcutsInterface)
            || message.path() == m_shortcuts.session;
        return forShortcuts ? m_shortcuts.handleMessage(message, connection)
                            : m_remoteDesktop.handleMessage(message, connection);
    }

private:
    FakeShortcutsPortal &m_shortcuts;
    FakeRemoteDesktopPortal &m_remoteDesktop;
};

} // namespace

// The paste keystroke through the RemoteDesktop portal against a fake portal on a private session
// bus: the grant asked for once through the portal's dialog, kept with its restore token in the
// user's settings and restored at the next start without the dialog; the keystroke as keysyms,
// with a terminal's key; a desktop that refuses or closes the session.
class tst_PortalPasteKeystroke : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void theDesktopsDialogGrantsPasting();
    void aDesktopWithoutThePortalIsNotWaitedFor_data();
    void aDesktopWithoutThePortalIsNotWaitedFor();
    void anAskBeforeTheBusIsReachedIsKept();
    void pastesWithTheTargetsKey_data();
    void pastesWithTheTargetsKey();
    void aRefusalLeavesPastingOff_data();
    void aRefusalLeavesPastingOff();
    void aClosedSessionLeavesPastingOff();
    void theNextStartRestoresTheGrantWithoutADialog();
    void theShortcutsSessionStaysApart();

private:
    // Makes the client over the test's settings and waits until it has reached the bus.
    void makeClient();
    void createClient();
    // Asks for the grant and waits until the portal has answered.
    void ask();
    QString storedToken() const;

    PrivateSessionBus m_bus;
    QTemporaryDir m_folder;
    QString m_settingsFile;
    int m_runs = 0;
    std::unique_ptr<Defaults> m_defaults;
    std::unique_ptr<FakeRemoteDesktopPortal> m_portal;
    std::unique_ptr<PortalPasteKeystroke> m_client;
    std::optional<QString> m_application;
};

void tst_PortalPasteKeystroke::initTestCase()
{
    QVERIFY(FakePortal::startBus(m_bus));
}

void tst_PortalPasteKeystroke::init()
{
    // A settings file of each run's own, so that no grant is left over from another row.
    m_settingsFile = m_folder.filePath(QStringLiteral("%1.ini").arg(++m_runs));
    m_defaults = std::make_unique<Defaults>(m_settingsFile);
    m_portal = std::make_unique<FakeRemoteDesktopPortal>(m_bus.connection());
    QVERIFY(m_portal->publish());
    m_application.reset();
}

void tst_PortalPasteKeystroke::cleanup()
{
    m_client.reset();
    m_portal->withdraw();
    m_portal.reset();
    m_defaults.reset();
}

void tst_PortalPasteKeystroke::makeClient()
{
    createClient();
    QTRY_VERIFY_WITH_TIMEOUT(m_client->state() != State::connecting, 10000);
}

void tst_PortalPasteKeystroke::createClient()
{
    m_client = std::make_unique<PortalPasteKeystroke>([this] { return m_application; },
        PortalPasteKeystroke::TokenStore {
            [this] { return m_defaults->string(Preferences::pastingRestoreToken); },
            [this](const QString &token) {
                m_defaults->setString(Preferences::pastingRestoreToken, token);
            }});
}

void tst_PortalPasteKeystroke::ask()
{
    QVERIFY(!m_client->isTrustedWithPrompt());
    QTRY_VERIFY_WITH_TIMEOUT(m_client->state() != State::asking, 10000);
}

QString tst_PortalPasteKeystroke::storedToken() const
{
    return m_defaults->string(Preferences::pastingRestoreToken);
}

void tst_PortalPasteKeystroke::theDesktopsDialogGrantsPasting()
{
    makeClient();
    // Nothing is asked before the user asks: no dialog at start without a grant.
    QTest::qWait(100);
    QCOMPARE(m_client->state(), State::idle);
    QVERIFY(m_portal->session.isEmpty());

    QSignalSpy changed(m_client.get(), &PortalPasteKeystroke::changed);
    ask();
    QVERIFY(m_client->isTrusted());
    QCOMPARE(changed.size(), 2); // asking, then granted
    QCOMPARE(m_portal->dialogs, 1);
    QCOMPARE(m_portal->selections.size(), 1);
    const QVariantMap selection = m_portal->selections.constFirst();
    QCOMPARE(selection.value("types").toUInt(), 1U); // the keyboard alone
    QCOMPARE(selection.value("persist_mode").toUInt(), 2U);
    QVERIFY(!selection.contains("restore_token"));
    QCOMPARE(storedToken(), m_portal->restoreToken);
    QVERIFY(!storedToken().isEmpty());

    // Asking again while granted shows no second dialog.
    QVERIFY(m_client->isTrustedWithPrompt());
    QTest::qWait(100);
    QCOMPARE(m_portal->dialogs, 1);
}

// A desktop without the portal (mutter alone, for one) has no grant to wait for from the start,
// before anyone asks: pasting into X11 windows must not wait for a dialog that never comes.
void tst_PortalPasteKeystroke::aDesktopWithoutThePortalIsNotWaitedFor_data()
{
    QTest::addColumn<QString>("token");
    QTest::addRow("nothing granted before") << QString();
    // Kept for a portal that comes back.
    QTest::addRow("a grant of an earlier session") << QStringLiteral("grant-earlier");
}

void tst_PortalPasteKeystroke::aDesktopWithoutThePortalIsNotWaitedFor()
{
    QFETCH(QString, token);
    m_defaults->setString(Preferences::pastingRestoreToken, token);
    m_portal->offered = false;
    makeClient();
    QCOMPARE(m_client->state(), State::unavailable);
    QVERIFY(!m_client->awaitsGrant());
    QVERIFY(!m_client->isTrusted());
    QCOMPARE(storedToken(), token);
}

// The user turns automatic pasting on before the bus is reached: the dialog still comes.
void tst_PortalPasteKeystroke::anAskBeforeTheBusIsReachedIsKept()
{
    createClient();
    QCOMPARE(m_client->state(), State::connecting);
    QVERIFY(!m_client->isTrustedWithPrompt());
    QTRY_VERIFY_WITH_TIMEOUT(m_client->isTrusted(), 10000);
    QCOMPARE(m_portal->dialogs, 1);
}

void tst_PortalPasteKeystroke::pastesWithTheTargetsKey_data()
{
    // Empty: the application is not known.
    QTest::addColumn<QString>("application");
    QTest::addColumn<QStringList>("keys");
    // Control_L ffe3, Shift_L ffe1, v 76.
    const QStringList controlV {"ffe3 down", "76 down", "76 up", "ffe3 up"};
    QTest::addRow("no application known") << QString() << controlV;
    QTest::addRow("an editor") << QStringLiteral("org.gnome.TextEditor") << controlV;
    QTest::addRow("a terminal pasting with Ctrl+Shift+V") << QStringLiteral(
        "foot") << QStringList {"ffe3 down", "ffe1 down", "76 down", "76 up", "ffe1 up", "ffe3 up"};
    // Its Shift+Insert would paste the PRIMARY selection, which does not hold the copy.
    QTest::addRow("a terminal pasting only the selection")
        << QStringLiteral("xterm") << QStringList();
}

void tst_PortalPasteKeystroke::pastesWithTheTargetsKey()
{
    QFETCH(QString, application);
    QFETCH(QStringList, keys);
    makeClient();
    ask();
    QVERIFY(m_client->isTrusted());

    if (!application.isEmpty())
        m_application = application;
    QCOMPARE(m_client->send(), !keys.isEmpty());
    QTRY_COMPARE(m_portal->keys, keys);
    QTest::qWait(100);
    QCOMPARE(m_portal->keys, keys);
}

void tst_PortalPasteKeystroke::aRefusalLeavesPastingOff_data()
{
    QTest::addColumn<bool>("offered");
    QTest::addColumn<uint>("sessionResponse");
    QTest::addColumn<uint>("selectResponse");
    QTest::addColumn<uint>("startResponse");
    QTest::addColumn<uint>("devices");
    QTest::addRow("no portal on the bus") << false << 0U << 0U << 0U << 1U;
    QTest::addRow("session refused") << true << 2U << 0U << 0U << 1U;
    QTest::addRow("keyboard refused") << true << 0U << 2U << 0U << 1U;
    QTest::addRow("dialog cancelled by the user") << true << 0U << 0U << 1U << 1U;
    QTest::addRow("the pointer granted, not the keyboard") << true << 0U << 0U << 0U << 2U;
}

void tst_PortalPasteKeystroke::aRefusalLeavesPastingOff()
{
    QFETCH(bool, offered);
    QFETCH(uint, sessionResponse);
    QFETCH(uint, selectResponse);
    QFETCH(uint, startResponse);
    QFETCH(uint, devices);
    m_portal->offered = offered;
    m_portal->sessionResponse = sessionResponse;
    m_portal->selectResponse = selectResponse;
    m_portal->startResponse = startResponse;
    m_portal->grantedDevices = devices;
    makeClient();

    {
        const LogCapture log("io.quillhaven.Sorrelwick.paste");
        ask();
        QCOMPARE(m_client->state(), offered ? State::idle : State::unavailable);
        // A desktop without the portal has no grant to wait for.
        QCOMPARE(m_client->awaitsGrant(), offered);
        QVERIFY(!m_client->isTrusted());
        QVERIFY(!m_client->send());
        QTest::qWait(100);
        QCOMPARE(m_portal->keys, QStringList());
        QCOMPARE(storedToken(), QString());
        // One line for the refusal, one for the keystroke skipped.
        QCOMPARE(log.messages().size(), 2);
    }

    // The next ask asks again, and a grant then counts.
    m_portal->offered = true;
    m_portal->sessionResponse = m_portal->selectResponse = m_portal->startResponse = 0;
    m_portal->grantedDevices = 1;
    ask();
    QVERIFY(m_client->isTrusted());
    QVERIFY(m_client->send());
    QTRY_COMPARE(m_portal->keys.size(), 4);
}

void tst_PortalPasteKeystroke::aClosedSessionLeavesPastingOff()
{
    makeClient();
    ask();
    QVERIFY(m_client->isTrusted());
    const QString closedSession = m_portal->session;

    QSignalSpy changed(m_client.get(), &PortalPasteKeystroke::changed);
    m_portal->closeSession();
    QTRY_COMPARE(m_client->state(), State::idle);
    QCOMPARE(changed.size(), 1);
    QVERIFY(!m_client->send());
    QTest::qWait(100);
    QCOMPARE(m_portal->keys, QStringList());
    // Withdrawn by the user: the next start does not restore it behind their back.
    QCOMPARE(storedToken(), QString());

    ask();
    QVERIFY(m_client->isTrusted());
    QCOMPARE(m_portal->dialogs, 2);
    QVERIFY(m_portal->session != closedSession);
}

void tst_PortalPasteKeystroke::theNextStartRestoresTheGrantWithoutADialog()
{
    makeClient();
    ask();
    QVERIFY(m_client->isTrusted());
    const QString firstToken = storedToken();
    const QString firstSession = m_portal->session;
    m_client.reset();
    // The session ends with the client.
    QTRY_VERIFY(m_portal->closed.contains(firstSession));

    // A new process reads the token from its settings file.
    m_defaults = std::make_unique<Defaults>(m_settingsFile);
    makeClient();
    QTRY_VERIFY_WITH_TIMEOUT(m_client->isTrusted(), 10000);
    QCOMPARE(m_portal->dialogs, 1);
    QCOMPARE(m_portal->restores, 1);
    QCOMPARE(m_portal->selections.constLast().value("restore_token").toString(), firstToken);
    // The used token is spent: the one the desktop handed back is kept instead.
    QVERIFY(storedToken() != firstToken);
    QCOMPARE(storedToken(), m_portal->restoreToken);

    QVERIFY(m_client->send());
    QTRY_COMPARE(m_portal->keys.size(), 4);
}

void tst_PortalPasteKeystroke::theShortcutsSessionStaysApart()
{
    // Both clients of one process on one connection, asking at the same time.
    m_portal->withdraw();
    FakeShortcutsPortal shortcutsPortal(m_bus.connection());
    FakeDesktopPortals portals(shortcutsPortal, *m_portal);
    QVERIFY(m_bus.connection().registerVirtualObject(
        DesktopPortal::path, &portals, QDBusConnection::SubPath));
    PortalGlobalShortcuts shortcuts({QStringLiteral("openHistory"),
        QStringLiteral("Open the clipboard history"), QStringLiteral("CTRL+LOGO+v")});
    makeClient();
    ask();
    QTRY_VERIFY_WITH_TIMEOUT(shortcuts.state() != PortalGlobalShortcuts::State::starting, 10000);

    QCOMPARE(shortcuts.state(), PortalGlobalShortcuts::State::bound);
    QVERIFY(m_client->isTrusted());
    QVERIFY(shortcutsPortal.session != m_portal->session);

    // Our session's end is not the shortcut's.
    m_portal->closeSession();
    QTRY_COMPARE(m_client->state(), State::idle);
    QTest::qWait(100);
    QCOMPARE(shortcuts.state(), PortalGlobalShortcuts::State::bound);
    // Before this test's fakes end.
    m_portal->withdraw();
}

QTEST_GUILESS_MAIN(tst_PortalPasteKeystroke)
#include "tst_portalpastekeystroke.moc"
