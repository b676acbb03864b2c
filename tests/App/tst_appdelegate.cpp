#include "App/AppDelegate.h"
#include "MenuBar/MenuBarPanelController.h"
#include "Panel/HistoryPanelController.h"
#include "Platform/Freedesktop/NotificationCenter.h"
#include "Platform/Keyboard/GlobalShortcutBindings.h"
#include "Platform/Portal/PortalGlobalShortcuts.h"
#include "Platform/Process/Defaults.h"
#include "Platform/Support/Async.h"
#include "Platform/X11/X11GlobalShortcuts.h"
#include "Services/ClipDatabase.h"
#include "Settings/SettingsModel.h"
#include "Settings/SettingsWindowController.h"
#include "Support/AppCommand.h"
#include "Support/Preferences.h"
#include "Support/Recording.h"
#include "TestSupport/AwaitTask.h"
#include "TestSupport/ClipItems.h"
#include "TestSupport/DamagedDatabase.h"
#include "TestSupport/FakeDesktopAppearance.h"
#include "TestSupport/FakeMenuBarSystem.h"
#include "TestSupport/FakePanelSystem.h"
#include "TestSupport/FakePasteKeystroke.h"
#include "TestSupport/FakePasteboard.h"
#include "TestSupport/FakeShortcutsPortal.h"
#include "TestSupport/FakeWorkspace.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/PrivateSessionBus.h"
#include "UI/HistoryViewModel.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QQmlEngine>
#include <QQuickView>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <memory>

namespace {

constexpr auto appCategory = "io.quillhaven.Sorrelwick.app";
constexpr auto monitorCategory = "io.quillhaven.Sorrelwick.monitor";
constexpr int interval = int(ClipboardMonitor::interval.count()); // milliseconds

QStringList startingWith(const QStringList &lines, const QString &prefix)
{
    QStringList found;
    for (const QString &line : lines) {
        if (line.startsWith(prefix))
            found << line;
    }
    return found;
}

} // namespace

class TestAppDelegate : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Defaults> m_defaults;
    std::unique_ptr<NotificationCenter> m_notifications;
    std::unique_ptr<GlobalShortcutBindings> m_bindings;
    std::unique_ptr<X11GlobalShortcuts> m_shortcuts;
    FakePasteboard m_pasteboard;
    FakeWorkspace m_workspace;
    FakePasteKeystroke m_keystroke;
    FakePanelSystem m_panelSystem;
    FakeMenuBarSystem m_menuBarSystem;
    std::shared_ptr<ClipDatabase> m_database;
    std::unique_ptr<AppDelegate> m_delegate;
    PrivateSessionBus m_bus;

    QString databaseFile() const
    {
        return m_dir->filePath(QStringLiteral("data/sorrelwick.sqlite"));
    }

    void copyText(const QString &text)
    {
        m_pasteboard.copy({{QString::fromLatin1(PasteboardType::string), text.toUtf8()}});
    }

    // Rows committed to the file, read over a connection of the test's own.
    int committedRows() const
    {
        SQLite::Database file(databaseFile().toStdString(), SQLite::OPEN_READONLY);
        SQLite::Statement count(file, "SELECT COUNT(*) FROM clipItem");
        count.executeStep();
        return count.getColumn(0).getInt();
    }

    void launch()
    {
        // The panel's views follow a desktop of the test's own: no session bus, and no ground
        // texture, which the software scene graph keeps until the process ends.
        (new FakeDesktopAppearance(&m_delegate->panelController().engine()))
            ->setReduceTransparency(true);
        QSignalSpy finished(m_delegate.get(), &AppDelegate::startUpFinished);
        m_delegate->applicationDidFinishLaunching();
        // A fast database can have the job done before the launch returns.
        QTRY_COMPARE(finished.size(), 1);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // A bus of the test's own, for the desktop's shortcut portal.
        QVERIFY(m_bus.start(QStringLiteral("portal")));
        QVERIFY(
            m_bus.connection().registerService(QStringLiteral("org.freedesktop.portal.Desktop")));
    }

    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_defaults = std::make_unique<Defaults>(m_dir->filePath(QStringLiteral("settings.ini")));
        // Past the first start: the setup guide has tests of its own.
        m_defaults->setBool(Preferences::hasCompletedOnboarding, true);
        m_notifications = std::make_unique<NotificationCenter>();
        m_bindings = std::make_unique<GlobalShortcutBindings>(*m_defaults);
        m_shortcuts = std::make_unique<X11GlobalShortcuts>(*m_bindings);
        AWAIT_OK(opened, ClipDatabase::open(m_dir->filePath(QStringLiteral("data"))));
        m_database = *opened.value;
        makeDelegate(nullptr);
    }

    void makeDelegate(PortalGlobalShortcuts *shortcutPortal)
    {
        m_delegate = std::make_unique<AppDelegate>(m_database,
            AppDelegate::Platform {*m_defaults, *m_notifications, *m_shortcuts, m_pasteboard,
                m_workspace, m_keystroke, m_panelSystem.activation, m_panelSystem.floating,
                m_panelSystem.clickOutside, m_panelSystem.activeWindow,
                m_menuBarSystem.panel.clickOutside, m_menuBarSystem.desktopSwitch, false, false,
                shortcutPortal});
    }

    bool panelIsVisible() { return m_delegate->panelController().isVisible(); }
    bool settingsAreVisible()
    {
        const QQuickView *window = m_delegate->settingsWindow().window();
        return window && window->isVisible();
    }

    void cleanup()
    {
        // As the application ends: a capture still being stored must not outlive the store.
        if (m_delegate) {
            AWAIT_OK(prepared, m_delegate->prepareToQuit());
        }
        m_delegate.reset();
        m_database.reset();
        m_shortcuts.reset();
        m_bindings.reset();
        m_notifications.reset();
        m_defaults.reset();
        m_dir.reset();
    }

    // The desktop's portal brings the shortcut from windows no X11 grab sees: its Activated
    // toggles the panel as the grab does, and Settings says what the desktop reports. Refused or
    // closed, Settings gives the command to bind in the desktop's settings instead.
    void desktopShortcutTogglesThePanel_data()
    {
        QTest::addColumn<uint>("bindResponse");
        QTest::addRow("bound") << 0U;
        QTest::addRow("refused") << 2U;
    }

    void desktopShortcutTogglesThePanel()
    {
        QFETCH(uint, bindResponse);
        const QString path = QStringLiteral("/org/freedesktop/portal/desktop");
        FakeShortcutsPortal portal(m_bus.connection());
        portal.bindResponse = bindResponse;
        QVERIFY(m_bus.connection().registerVirtualObject(path, &portal, QDBusConnection::SubPath));
        const auto unregister = qScopeGuard([&] { m_bus.connection().unregisterObject(path); });
        PortalGlobalShortcuts client({QStringLiteral("openHistory"),
            QStringLiteral("Open the clipboard history"), QStringLiteral("CTRL+LOGO+v")});
        QTRY_VERIFY(client.state() != PortalGlobalShortcuts::State::starting);
        makeDelegate(&client);
        launch();
        SettingsModel &settings = m_delegate->settingsWindow().model();
        settings.refresh();

        if (bindResponse != 0) {
            QVERIFY(!settings.desktopBindingHint().isEmpty());
            return;
        }
        QCOMPARE(settings.shortcutDetail(),
            QStringLiteral("Your desktop runs it as Ctrl+Meta+V in every app."));
        QCOMPARE(settings.desktopBindingHint(), QString());
        portal.activate(QStringLiteral("openHistory"), {});
        QTRY_VERIFY(panelIsVisible());
        portal.activate(QStringLiteral("openHistory"), {});
        QTRY_VERIFY(!panelIsVisible());

        portal.closeSession();
        QTRY_VERIFY(!settings.desktopBindingHint().isEmpty());
        QCOMPARE(settings.shortcutDetail(), QStringLiteral("Brings up your copies in X11 apps."));
    }

    void launchFollowsRecordingEnabled_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("logged");
        QTest::addRow("recording on") << true << "Clipboard monitoring started.";
        // The monitor never ran, yet it is told to stop and says so.
        QTest::addRow("recording off") << false << "Clipboard monitoring stopped.";
    }

    void launchFollowsRecordingEnabled()
    {
        QFETCH(bool, enabled);
        QFETCH(QString, logged);
        m_defaults->setBool(Preferences::recordingEnabled, enabled);
        LogCapture log(monitorCategory);
        launch();
        QCOMPARE(m_delegate->monitor().isRunning(), enabled);
        QCOMPARE(log.messages(), QStringList {logged});

        copyText(QStringLiteral("copied after launch"));
        if (enabled) {
            QTRY_COMPARE(m_delegate->history().items().size(), 1);
        } else {
            QTest::qWait(3 * interval);
            QVERIFY(m_delegate->history().items().isEmpty());
        }
    }

    void recordingSwitchStartsAndStopsTheMonitor()
    {
        launch();
        QVERIFY(m_delegate->monitor().isRunning());

        Recording::setEnabled(false, *m_defaults, *m_notifications);
        QVERIFY(!m_delegate->monitor().isRunning());
        copyText(QStringLiteral("copied while off"));
        QTest::qWait(3 * interval);
        QVERIFY(m_delegate->history().items().isEmpty());

        Recording::setEnabled(true, *m_defaults, *m_notifications);
        Recording::setEnabled(true, *m_defaults, *m_notifications);
        QVERIFY(m_delegate->monitor().isRunning());
        copyText(QStringLiteral("copied once on again"));
        QTRY_COMPARE(m_delegate->history().items().size(), 1);
        QCOMPARE(
            m_delegate->history().items().first().text, QStringLiteral("copied once on again"));
    }

    void commandNotifications_data()
    {
        QTest::addColumn<QVariantMap>("userInfo");
        QTest::addColumn<QString>("noted"); // what the log notes; empty: nothing
        QTest::addColumn<bool>("panelShows");
        QTest::addColumn<bool>("settingsShow");
        QTest::addRow("open history")
            << QVariantMap {{"command", "openHistory"}} << QString() << true << false;
        QTest::addRow("open settings")
            << QVariantMap {{"command", "openSettings"}} << QString() << false << true;
        QTest::addRow("no user info") << QVariantMap() << QString() << false << false;
        QTest::addRow("other key")
            << QVariantMap {{"action", "openHistory"}} << QString() << false << false;
        QTest::addRow("not a string")
            << QVariantMap {{"command", 1}} << QString() << false << false;
        QTest::addRow("unknown command")
            << QVariantMap {{"command", "quit"}} << QString() << false << false;
    }

    void commandNotifications()
    {
        QFETCH(QVariantMap, userInfo);
        QFETCH(QString, noted);
        QFETCH(bool, panelShows);
        QFETCH(bool, settingsShow);
        launch();
        LogCapture log(appCategory);
        m_notifications->post(QString::fromLatin1(AppCommand::notification), userInfo);
        const QStringList messages = log.messages();
        if (noted.isEmpty()) {
            QCOMPARE(messages, QStringList());
        } else {
            QCOMPARE(messages.size(), 1);
            QVERIFY2(messages.first().startsWith(noted + u':'), qPrintable(messages.first()));
        }
        QCOMPARE(panelIsVisible(), panelShows);
        QCOMPARE(settingsAreVisible(), settingsShow);
    }

    // Clearing shows a hidden panel freshly reset, then asks for the confirmation; a visible
    // panel keeps its state. An empty history asks nothing.
    void clearHistoryCommand_data()
    {
        QTest::addColumn<bool>("shownBefore");
        QTest::addColumn<bool>("hasItems");
        QTest::addColumn<bool>("searchKept");
        QTest::addColumn<bool>("confirming");
        QTest::addRow("hidden") << false << true << false << true;
        QTest::addRow("visible") << true << true << true << true;
        QTest::addRow("hidden, empty history") << false << false << false << false;
    }

    void clearHistoryCommand()
    {
        QFETCH(bool, shownBefore);
        QFETCH(bool, hasItems);
        QFETCH(bool, searchKept);
        QFETCH(bool, confirming);
        if (hasItems) {
            AWAIT_OK(inserted, m_database->insert(TestClips::storedItem(1)));
        }
        launch();
        HistoryPanelController &panel = m_delegate->panelController();
        if (shownBefore)
            panel.show();
        panel.model().setSearchText(QStringLiteral("typed"));

        AppCommand(AppCommand::clearHistory).send(*m_notifications);
        QVERIFY(panel.isVisible());
        QCOMPARE(panel.model().searchText() == QStringLiteral("typed"), searchKept);
        QCOMPARE(panel.model().isConfirmingClear(), confirming);
    }

    // The start-up job builds the panel without showing it; the history URL shows it, and again
    // while it shows (a second showing never hides).
    void startUpBuildsThePanelAndTheUrlShowsIt()
    {
        launch();
        HistoryPanelController &panel = m_delegate->panelController();
        QVERIFY(panel.panel());
        QVERIFY(!panel.isVisible());
        m_delegate->open({QStringLiteral("sorrelwick://history")});
        m_delegate->open({QStringLiteral("sorrelwick://history")});
        QVERIFY(panel.isVisible());
    }

    // What an earlier run left in the middle of a capture goes once the history is read; a
    // file of this run stays.
    void startRemovesImageFilesLeftByAnEarlierRun()
    {
        const QDir images(m_database->imagesDirectory());
        const auto writeFile = [&images](const QString &name, const QDateTime &modified) {
            QFile file(images.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.setFileTime(modified, QFileDevice::FileModificationTime));
        };
        const QDateTime now = QDateTime::currentDateTimeUtc();
        writeFile(QStringLiteral("left.png"), now.addDays(-1));
        writeFile(QStringLiteral("ours.png.x1Y2z3"), now);

        launch();
        QTRY_VERIFY(!images.exists(QStringLiteral("left.png")));
        QVERIFY(images.exists(QStringLiteral("ours.png.x1Y2z3")));
    }

    // The tray icon opens the tray panel, hiding the history panel first (the two never show
    // together), and closes it again; the panel's actions reach the delegate's commands.
    void trayIconTogglesTheTrayPanel()
    {
        launch();
        m_delegate->open({QStringLiteral("sorrelwick://history")});
        QVERIFY(panelIsVisible());
        (new FakeDesktopAppearance(&m_delegate->menuBarPanel().engine()))
            ->setReduceTransparency(true);

        m_delegate->toggleMenuBarPanel();
        MenuBarPanelController &menuBar = m_delegate->menuBarPanel();
        QVERIFY(menuBar.isVisible());
        QVERIFY(!panelIsVisible());
        m_delegate->toggleMenuBarPanel();
        QVERIFY(!menuBar.isVisible());

        m_delegate->toggleMenuBarPanel();
        menuBar.model().perform(MenuBarPanelModel::Target {});
        QVERIFY(!menuBar.isVisible());
        QTRY_VERIFY(panelIsVisible());
    }

    // Recording does not wait for the panel's build, which is the longest step of the start; a
    // showing asked for before the build makes the panel then, and the job keeps that panel.
    void recordingStartsBeforeThePanelIsBuilt_data()
    {
        QTest::addColumn<bool>("showEarly");
        QTest::addRow("built by the start-up job") << false;
        QTest::addRow("shown before the job builds it") << true;
    }

    void recordingStartsBeforeThePanelIsBuilt()
    {
        QFETCH(bool, showEarly);
        HistoryPanelController &controller = m_delegate->panelController();
        bool recordingWithoutPanel = false;
        HistoryPanel *shownEarly = nullptr;
        // Ends the connection with this case.
        QObject context;
        // Queued from the end of loading: runs once the job has gone on from there and waits.
        connect(&m_delegate->history(), &HistoryStore::isLoadedChanged, &context, [&] {
            QMetaObject::invokeMethod(
                &context,
                [&] {
                    recordingWithoutPanel
                        = m_delegate->monitor().isRunning() && !controller.panel();
                    if (showEarly) {
                        m_delegate->perform(AppCommand::openHistory);
                        shownEarly = controller.panel();
                    }
                },
                Qt::QueuedConnection);
        });
        launch();
        QVERIFY(recordingWithoutPanel);
        QVERIFY(controller.panel());
        QCOMPARE(controller.isVisible(), showEarly);
        if (showEarly)
            QCOMPARE(controller.panel(), shownEarly);
    }

    // The application quits once launched, without waiting for the start-up job: the job, still
    // waiting for the texture after recording started, then ends without building the panel,
    // also when the delegate has gone meanwhile.
    void quittingRightAfterRecordingStartsEndsTheJob_data()
    {
        QTest::addColumn<bool>("delegateGone");
        QTest::addRow("quitting") << false;
        QTest::addRow("delegate gone") << true;
    }

    void quittingRightAfterRecordingStartsEndsTheJob()
    {
        QFETCH(bool, delegateGone);
        QSignalSpy finished(m_delegate.get(), &AppDelegate::startUpFinished);
        bool quitWhileRecording = false;
        QObject context;
        connect(&m_delegate->history(), &HistoryStore::isLoadedChanged, &context, [&] {
            QMetaObject::invokeMethod(
                &context,
                [&] {
                    quitWhileRecording = m_delegate->monitor().isRunning();
                    AWAIT_OK(prepared, m_delegate->prepareToQuit());
                    if (delegateGone)
                        m_delegate.reset();
                },
                Qt::QueuedConnection);
        });
        m_delegate->applicationDidFinishLaunching();
        QTRY_VERIFY(quitWhileRecording);
        // The texture is done and its end handed to the job.
        Async::threadPool(Async::Priority::utility)->waitForDone();
        QTest::qWait(interval);
        QCOMPARE(finished.size(), 0);
        if (!delegateGone)
            QVERIFY(!m_delegate->panelController().panel());
    }

    void urlsAreHandledInTheirOrder()
    {
        launch();
        LogCapture log(appCategory);
        m_delegate->open(
            {QStringLiteral("sorrelwick://HISTORY"), QStringLiteral("https://example.org/settings"),
                QStringLiteral("sorrelwick://paste"), QStringLiteral("sorrelwick:/settings/")});
        const QStringList messages = log.messages();
        QCOMPARE(startingWith(messages, QStringLiteral("Handling URL")),
            QStringList({QStringLiteral("Handling URL sorrelwick://HISTORY"),
                QStringLiteral("Handling URL sorrelwick:/settings/")}));
        QVERIFY(panelIsVisible());
        QVERIFY(settingsAreVisible());
    }

    void preparingToQuitCommitsPendingWritesAndStopsRecording()
    {
        launch();
        copyText(QStringLiteral("copied just before quitting"));
        // Listed as soon as it is processed; its insert is then queued, not yet committed.
        QTRY_COMPARE(m_delegate->history().items().size(), 1);
        // Writes nobody awaits, as pins, uses and deletions are, keep the queue busy a while.
        constexpr int pending = 300;
        for (int n = 0; n < pending; ++n)
            m_database->insert(TestClips::storedItem(n));
        AWAIT_OK(prepared, m_delegate->prepareToQuit());
        QCOMPARE(committedRows(), 1 + pending);
        QVERIFY(!m_delegate->monitor().isRunning());

        Recording::setEnabled(true, *m_defaults, *m_notifications);
        QVERIFY(!m_delegate->monitor().isRunning());
    }

    // The check after the list read finds the file damaged and the history moves into memory; the
    // finish at quit meets the damage again and says so on one line, whatever SQLite's account.
    void aDamagedDatabaseIsReportedOnOneLineAtQuit()
    {
        m_delegate.reset();
        for (int n = 0; n < 300; ++n)
            m_database->insert(TestClips::storedItem(n));
        m_database.reset();
        DamagedDatabase::damageIdIndex(databaseFile());
        AWAIT_OK(opened, ClipDatabase::open(m_dir->filePath(QStringLiteral("data"))));
        m_database = *opened.value;
        makeDelegate(nullptr);
        LogCapture log({appCategory, "io.quillhaven.Sorrelwick.database"});
        launch();
        const auto inMemory = [this] {
            return QFileInfo(m_delegate->history().imagesDirectory()).path() == QDir::tempPath();
        };
        QTRY_VERIFY(inMemory());
        const auto removeImages = qScopeGuard(
            [this] { QDir(m_delegate->history().imagesDirectory()).removeRecursively(); });

        AWAIT_OK(prepared, m_delegate->prepareToQuit());
        const QStringList finishing = startingWith(
            log.messages(), QStringLiteral("The history database failed while finishing: "));
        QCOMPARE(finishing.size(), 1);
        QVERIFY2(finishing.first().contains(QStringLiteral("quick check")),
            qPrintable(finishing.first()));
        QVERIFY2(!finishing.first().contains(u'\n'), qPrintable(finishing.first()));
    }
};

int main(int argc, char **argv)
{
    // The tray icon asks the session bus; an unset address would make libdbus autolaunch one.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    QApplication application(argc, argv);
    TestAppDelegate test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_appdelegate.moc"
