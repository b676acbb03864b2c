#include "Platform/PortalGlobalShortcuts.h"
#include "TestSupport/FakeShortcutsPortal.h"
#include "TestSupport/PrivateSessionBus.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using State = PortalGlobalShortcuts::State;

// The portal client against a fake portal on a private session bus: the session made once, the
// shortcut bound with the preferred trigger, the trigger the desktop reports, Activated, and a
// desktop that refuses or closes the session.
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

private:
    // Starts the client and waits until it has settled on a state.
    void start();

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
    m_client = std::make_unique<PortalGlobalShortcuts>(
        PortalGlobalShortcuts::Binding {QStringLiteral("openHistory"),
            QStringLiteral("Open the clipboard history"), QStringLiteral("CTRL+LOGO+v")});
    QTRY_VERIFY_WITH_TIMEOUT(m_client->state() != State::starting, 10000);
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
    QTest::addRow("no portal on the bus") << false << 0U << 0U << State::unavailable;
    QTest::addRow("session cancelled by the user") << true << 1U << 0U << State::refused;
    QTest::addRow("binding refused by the desktop") << true << 0U << 2U << State::refused;
}

void tst_PortalGlobalShortcuts::aRefusalIsShown()
{
    QFETCH(bool, offered);
    QFETCH(uint, sessionResponse);
    QFETCH(uint, bindResponse);
    QFETCH(State, state);
    m_portal->offered = offered;
    m_portal->sessionResponse = sessionResponse;
    m_portal->bindResponse = bindResponse;
    start();
    QCOMPARE(m_client->state(), state);
    QCOMPARE(m_client->trigger(), QString());
    QVERIFY(!m_client->canConfigure());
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

QTEST_GUILESS_MAIN(tst_PortalGlobalShortcuts)
#include "tst_portalglobalshortcuts.moc"
