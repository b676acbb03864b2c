#include "Platform/Portal/PortalGlobalShortcuts.h"
#include "TestSupport/FakeShortcutsPortal.h"
#include "TestSupport/PrivateSessionBus.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using State = PortalGlobalShortcuts::State;

// The portal client against a fake portal on a private session bus: the shortcut bound with the
// preferred trigger, the trigger the desktop reports, Activated, a desktop that refuses or closes
// the session, and the binding following the user's setting while the application runs.
class tst_PortalGlobalShortcuts : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void bindsTheShortcutThroughTheDesktop_data();
    void bindsTheShortcutThroughTheDesktop();
    void aRefusalIsShown_data();
    void aRefusalIsShown();
    void activatedReachesOnlyOurBinding();
    void followsTheDesktopsChanges();
    void followsTheUsersSetting();
    void aShortcutOffAtTheStartIsNeverBound();

private:
    // Starts the client and waits until it has settled on a state.
    void start();
    void makeClient();

    PrivateSessionBus m_bus;
    std::unique_ptr<FakeShortcutsPortal> m_portal;
    std::unique_ptr<PortalGlobalShortcuts> m_client;
};

void tst_PortalGlobalShortcuts::initTestCase()
{
    QVERIFY(FakePortal::startBus(m_bus));
}

void tst_PortalGlobalShortcuts::init()
{
    m_portal = std::make_unique<FakeShortcutsPortal>(m_bus.connection());
    QVERIFY(m_portal->publish());
}

void tst_PortalGlobalShortcuts::cleanup()
{
    m_client.reset();
    m_portal->withdraw();
    m_portal.reset();
}

void tst_PortalGlobalShortcuts::start()
{
    makeClient();
    QTRY_VERIFY_WITH_TIMEOUT(m_client->state() != State::starting, 10000);
}

void tst_PortalGlobalShortcuts::makeClient()
{
    m_client = std::make_unique<PortalGlobalShortcuts>(
        PortalGlobalShortcuts::Binding {QStringLiteral("openHistory"),
            QStringLiteral("Open the clipboard history"), QStringLiteral("CTRL+LOGO+v")});
}

void tst_PortalGlobalShortcuts::bindsTheShortcutThroughTheDesktop_data()
{
    QTest::addColumn<uint>("version");
    QTest::addColumn<bool>("canConfigure");
    QTest::addRow("version 1: the desktop's settings only") << 1U << false;
    QTest::addRow("version 2: the desktop's own dialog") << 2U << true;
}

void tst_PortalGlobalShortcuts::bindsTheShortcutThroughTheDesktop()
{
    QFETCH(uint, version);
    QFETCH(bool, canConfigure);
    m_portal->version = version;
    start();

    QCOMPARE(m_client->state(), State::bound);
    QVERIFY(!m_portal->session.isEmpty());
    QCOMPARE(m_portal->bound.size(), 1);
    const auto &[id, properties] = m_portal->bound.constFirst();
    QCOMPARE(id, QStringLiteral("openHistory"));
    QCOMPARE(properties.value("preferred_trigger").toString(), QStringLiteral("CTRL+LOGO+v"));
    QCOMPARE(
        properties.value("description").toString(), QStringLiteral("Open the clipboard history"));
    // What the desktop reports, not what was asked for.
    QCOMPARE(m_client->trigger(), QStringLiteral("Ctrl+Meta+V"));

    QCOMPARE(m_client->canConfigure(), canConfigure);
    m_client->configure();
    const QStringList configured = canConfigure ? QStringList {m_portal->session} : QStringList();
    QTRY_COMPARE(m_portal->configured, configured);
}

void tst_PortalGlobalShortcuts::aRefusalIsShown_data()
{
    QTest::addColumn<bool>("offered");
    QTest::addColumn<uint>("sessionResponse");
    QTest::addColumn<uint>("bindResponse");
    QTest::addColumn<State>("state");
    // Whether a session was made, which the client then closes.
    QTest::addColumn<bool>("sessionMade");
    QTest::addRow("no portal on the bus") << false << 0U << 0U << State::unavailable << false;
    QTest::addRow("session cancelled by the user") << true << 1U << 0U << State::refused << false;
    QTest::addRow("binding refused by the desktop") << true << 0U << 2U << State::refused << true;
}

void tst_PortalGlobalShortcuts::aRefusalIsShown()
{
    QFETCH(bool, offered);
    QFETCH(uint, sessionResponse);
    QFETCH(uint, bindResponse);
    QFETCH(State, state);
    QFETCH(bool, sessionMade);
    m_portal->offered = offered;
    m_portal->sessionResponse = sessionResponse;
    m_portal->bindResponse = bindResponse;
    start();
    QCOMPARE(m_client->state(), state);
    QCOMPARE(m_client->trigger(), QString());
    QVERIFY(!m_client->canConfigure());
    // The desktop keeps a session until its client closes it.
    const QStringList closed = sessionMade ? QStringList {m_portal->session} : QStringList();
    QTRY_COMPARE(m_portal->closed, closed);
}

void tst_PortalGlobalShortcuts::activatedReachesOnlyOurBinding()
{
    start();
    QSignalSpy activated(m_client.get(), &PortalGlobalShortcuts::activated);
    // Another application's session, then another shortcut id: neither is ours.
    m_portal->activate(QStringLiteral("openHistory"), {},
        QStringLiteral("/org/freedesktop/portal/desktop/session/1_99/other"));
    m_portal->activate(QStringLiteral("somethingElse"), {});
    m_portal->activate(QStringLiteral("openHistory"),
        {{QStringLiteral("activation_token"), QStringLiteral("token-1")}});
    QTRY_COMPARE(activated.size(), 1);
    QCOMPARE(activated.constFirst().constFirst().toString(), QStringLiteral("token-1"));
    m_portal->activate(QStringLiteral("openHistory"), {});
    QTRY_COMPARE(activated.size(), 2);
    QCOMPARE(activated.constLast().constFirst().toString(), QString());
}

void tst_PortalGlobalShortcuts::followsTheDesktopsChanges()
{
    start();
    QSignalSpy changed(m_client.get(), &PortalGlobalShortcuts::changed);
    m_portal->changeTrigger(QStringLiteral("openHistory"), QStringLiteral("Super+Shift+V"));
    QTRY_COMPARE(m_client->trigger(), QStringLiteral("Super+Shift+V"));
    QCOMPARE(changed.size(), 1);

    m_portal->closeSession();
    QTRY_COMPARE(m_client->state(), State::closed);
    QCOMPARE(m_client->trigger(), QString());
    QSignalSpy activated(m_client.get(), &PortalGlobalShortcuts::activated);
    m_portal->activate(QStringLiteral("openHistory"), {});
    QTest::qWait(200);
    QCOMPARE(activated.size(), 0);
}

// Turned off, changed and turned on again in Settings: each change reaches the desktop at once,
// and an activation of a binding given up is not reported.
void tst_PortalGlobalShortcuts::followsTheUsersSetting()
{
    start();
    QCOMPARE(m_client->state(), State::bound);
    const QString first = m_portal->session;

    m_client->release();
    QCOMPARE(m_client->state(), State::released);
    QCOMPARE(m_client->trigger(), QString());
    QTRY_COMPARE(m_portal->closed, QStringList {first});
    QSignalSpy activated(m_client.get(), &PortalGlobalShortcuts::activated);
    m_portal->activate(QStringLiteral("openHistory"), {}, first);
    QTest::qWait(200);
    QCOMPARE(activated.size(), 0);

    m_client->rebind(QStringLiteral("CTRL+ALT+v"));
    QTRY_COMPARE_WITH_TIMEOUT(m_client->state(), State::bound, 10000);
    QCOMPARE(m_portal->bound.size(), 2);
    QCOMPARE(m_portal->bound.constLast().second.value("preferred_trigger").toString(),
        QStringLiteral("CTRL+ALT+v"));
    QVERIFY(m_portal->session != first);
    m_portal->activate(QStringLiteral("openHistory"), {});
    QTRY_COMPARE(activated.size(), 1);

    // Changed while bound: the old session goes, the new trigger is asked for in a new one.
    const QString second = m_portal->session;
    m_client->rebind(QStringLiteral("CTRL+LOGO+c"));
    QTRY_COMPARE_WITH_TIMEOUT(m_portal->bound.size(), 3, 10000);
    QTRY_COMPARE(m_client->state(), State::bound);
    QCOMPARE(m_portal->closed, (QStringList {first, second}));
    // The same trigger again binds nothing new.
    m_client->rebind(QStringLiteral("CTRL+LOGO+c"));
    QTest::qWait(200);
    QCOMPARE(m_portal->bound.size(), 3);
}

void tst_PortalGlobalShortcuts::aShortcutOffAtTheStartIsNeverBound()
{
    makeClient();
    m_client->release();
    QTRY_COMPARE_WITH_TIMEOUT(m_client->state(), State::released, 10000);
    QTest::qWait(200);
    QVERIFY(m_portal->session.isEmpty());
    QVERIFY(m_portal->bound.isEmpty());
}

QTEST_GUILESS_MAIN(tst_PortalGlobalShortcuts)
#include "tst_portalglobalshortcuts.moc"
