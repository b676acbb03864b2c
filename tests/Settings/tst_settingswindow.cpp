// The Settings window on a private X server with openbox: one window with its role and size
// hints, shown and activated again after a close, its frame and page kept for the next start,
// and the shortcut recorder fed by the window's keys, with the keyboard grabbed while it listens.

#include "App/AppUpdates.h"
#include "Platform/Freedesktop/NotificationCenter.h"
#include "Platform/Keyboard/GlobalShortcutBindings.h"
#include "Platform/X11/X11GlobalShortcuts.h"
#include "Services/ClipProcessor.h"
#include "Services/ClipboardMonitor.h"
#include "Services/ShortcutNames.h"
#include "Settings/SettingsModel.h"
#include "Settings/SettingsWindowController.h"
#include "Support/Preferences.h"
#include "TestSupport/FakePasteKeystroke.h"
#include "TestSupport/FakePasteboard.h"
#include "TestSupport/FakeWorkspace.h"
#include "TestSupport/HistoryFixture.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/RecordingDesktopOpener.h"
#include "TestSupport/TargetWindow.h"
#include "TestSupport/XvfbTestMain.h"

#include <QApplication>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <memory>

// The recording table has a column of this type, in which an empty value means that the shortcut
// is turned off.
Q_DECLARE_METATYPE(std::optional<Shortcut>)

namespace {

// Longer than the five seconds QTRY macros wait by default, for steps that pass through the X
// server, the window manager and a separate xdotool process.
constexpr int kTimeoutMs = 10000;

// The running application's parts the window reaches, over one history and its defaults.
struct Application {
    // The order of the members matters: monitor, updates, bindings and shortcuts are each built
    // from members declared above them, and are destroyed before those.
    HistoryFixture history;
    FakePasteboard pasteboard;
    FakeWorkspace workspace;
    ClipboardMonitor monitor {pasteboard, workspace, &ClipProcessor::readableText};
    RecordingDesktopOpener opener;
    AppUpdates updates {history.defaults, opener};
    NotificationCenter notifications;
    GlobalShortcutBindings bindings {history.defaults};
    X11GlobalShortcuts shortcuts {bindings};
    FakePasteKeystroke keystroke;

    // The controller works on this object's members by reference, so it must go first. The tests
    // keep it in a local variable, which ends before cleanup() drops the Application.
    std::unique_ptr<SettingsWindowController> makeController()
    {
        return makeController(history.defaults);
    }

    // A window that keeps its preferences in defaults.
    std::unique_ptr<SettingsWindowController> makeController(Defaults &defaults)
    {
        // Each controller gets a new cache, put in place before it is passed on below. A second
        // controller on the same Application, which stands for the next start, thus shares the
        // stored history and defaults but no thumbnails.
        history.thumbnails = std::make_shared<ThumbnailCache>();
        return std::make_unique<SettingsWindowController>(*history.store, monitor,
            updates.service(),
            SettingsWindowController::System {defaults, notifications, shortcuts, keystroke, opener,
                history.thumbnails, history.dir.path(), [] { return SessionCapabilities {}; },
                [] {}});
    }
};

} // namespace

// The X server and its window manager serve the whole class, while each test and data row gets a
// new Application. Input goes through xdotool to the server instead of straight to the Qt window,
// so focus, keyboard grabs and the window manager's own key bindings decide who receives it.
class tst_SettingsWindow : public QObject {
    Q_OBJECT

public:
    explicit tst_SettingsWindow(XvfbSession &session)
        : m_session(session)
    {
    }

private:
    XvfbSession &m_session;
    std::unique_ptr<Application> m_app;

    // Gives the output without its trailing newline. A command that failed and one that printed
    // nothing both give an empty string, so callers look for the content they expect.
    QString run(const QString &program, const QStringList &arguments)
    {
        const auto output = m_session.run(program, arguments);
        return output ? QString::fromLatin1(output->trimmed()) : QString();
    }

    // Empty while no window is active, which lets a caller simply keep polling.
    QString activeWindow()
    {
        return run(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")});
    }

    // In decimal, as xdotool prints window ids, so that the two can be compared as text.
    static QString idOf(const QQuickView *window) { return QString::number(window->winId()); }

    // Takes a combination in xdotool's own spelling, such as "ctrl+alt+h". No window is named, so
    // the server delivers it as if typed, to the window that has the keyboard or has grabbed it.
    void key(const QString &combination)
    {
        QVERIFY(m_session.run(QStringLiteral("xdotool"), {QStringLiteral("key"), combination}));
    }

    // Shows the window and waits until it has the keyboard.
    void showActive(SettingsWindowController &controller)
    {
        controller.show();
        // Waits for both sides: the window manager names the window as active, and Qt has handled
        // the event that tells it so. Keys sent between the two could arrive before the window is
        // ready for them.
        QTRY_COMPARE_WITH_TIMEOUT(activeWindow(), idOf(controller.window()), kTimeoutMs);
        QTRY_VERIFY(controller.window()->isActive());
    }

private Q_SLOTS:
    // Without a window manager no window would be activated or resized as the tests expect, so a
    // failure here stops them all.
    void initTestCase() { QVERIFY2(m_session.startWindowManager(), qPrintable(m_session.error())); }

    void init() { m_app = std::make_unique<Application>(); }
    void cleanup() { m_app.reset(); }

    // The grab keeps the keys after a click elsewhere moved the focus; listening must end there.
    void aClickElsewhereEndsListening()
    {
        TargetWindow target(m_session, QStringLiteral("Target"));
        const QString targetId = target.windowId();
        QVERIFY(!targetId.isEmpty());
        // Puts the target in the screen's top left corner, where the click below, at 20, 20 inside
        // it, has to hit it and not the Settings window. With --sync xdotool returns only after
        // the move.
        QVERIFY(m_session.run(QStringLiteral("xdotool"),
            {QStringLiteral("windowmove"), QStringLiteral("--sync"), targetId, QStringLiteral("0"),
                QStringLiteral("0")}));
        const auto controller = m_app->makeController();
        showActive(*controller);
        controller->model().beginRecordingShortcut();
        QVERIFY(m_session.run(QStringLiteral("xdotool"),
            {QStringLiteral("mousemove"), QStringLiteral("--window"), targetId,
                QStringLiteral("20"), QStringLiteral("20"), QStringLiteral("click"),
                QStringLiteral("1")}));
        QTRY_VERIFY_WITH_TIMEOUT(!controller->model().isRecordingShortcut(), kTimeoutMs);
        // Qt sends the ungrab when its event loop next goes idle; this test blocks on xdotool
        // instead, so it sends the request itself.
        xcb_flush(qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection());
        QTRY_COMPARE(activeWindow(), targetId);
        // Sent once the target is active. It arrives there only if the grab is really gone, since
        // a grab outranks the focus.
        key(QStringLiteral("ctrl+b"));
        QVERIFY2(
            target.waitForLine("key Ctrl+B"), target.lines().join(QByteArray(" | ")).constData());
        // The shortcut is still the standard one, so neither the click nor Ctrl+B was taken as a
        // recording.
        QCOMPARE(m_app->shortcuts.shortcut(ShortcutNames::openHistory()),
            ShortcutNames::openHistory().defaultShortcut);
    }

    void oneWindowWithItsHints()
    {
        const auto controller = m_app->makeController();
        showActive(*controller);
        QQuickView *window = controller->window();
        const QString id = idOf(window);
        QVERIFY(run(
            QStringLiteral("xprop"), {QStringLiteral("-id"), id, QStringLiteral("WM_WINDOW_ROLE")})
                    .contains(QStringLiteral("\"io.quillhaven.Sorrelwick.settings\"")));
        const QString hints = run(QStringLiteral("xprop"),
            {QStringLiteral("-id"), id, QStringLiteral("WM_NORMAL_HINTS")});
        // Read from the window's X property, which is what the window manager goes by, and not
        // from Qt's own idea of the minimum.
        QVERIFY2(hints.contains(QStringLiteral("minimum size: 900 by 600")), qPrintable(hints));
        QCOMPARE(window->title(), QStringLiteral("Sorrelwick Settings"));
        QCOMPARE(window->size(), QSize(1130, 720));

        // The window manager keeps the minimum.
        QVERIFY(m_session.run(QStringLiteral("xdotool"),
            {QStringLiteral("windowsize"), QStringLiteral("--sync"), id, QStringLiteral("500"),
                QStringLiteral("300")}));
        // The request was for 500 by 300, below the minimum in both directions, so the window goes
        // from 1130 by 720 to 900 by 600.
        QTRY_COMPARE(window->size(), QSize(900, 600));

        // Closed, it comes back as the same window, with the keyboard.
        key(QStringLiteral("alt+F4"));
        // The key is openbox's binding for closing a window, so the close comes as a request from
        // the window manager.
        QTRY_VERIFY(!window->isVisible());
        showActive(*controller);
        // Compares pointers: closing only hides the view, and showing it again must not build a
        // new one.
        QCOMPARE(controller->window(), window);
    }

    // The next start finds the frame and the page the last one left.
    void frameAndPageSurviveARestart()
    {
        // Kept outside the block, whose end destroys the first controller as quitting would, so
        // that it can be compared with the second one's window.
        QRect frame;
        {
            const auto controller = m_app->makeController();
            showActive(*controller);
            const QString id = idOf(controller->window());
            QVERIFY(m_session.run(QStringLiteral("xdotool"),
                {QStringLiteral("windowsize"), QStringLiteral("--sync"), id, QStringLiteral("1000"),
                    QStringLiteral("650")}));
            QVERIFY(m_session.run(QStringLiteral("xdotool"),
                {QStringLiteral("windowmove"), QStringLiteral("--sync"), id, QStringLiteral("70"),
                    QStringLiteral("90")}));
            QTRY_COMPARE(controller->window()->size(), QSize(1000, 650));
            controller->model().setPage(SettingsPage::history);
            // Taken from Qt instead of assuming 70 and 90, because the window manager's
            // decorations can shift the content from the place asked for.
            frame = controller->window()->geometry();
            controller->window()->close();
            // The frame is stored on closing as x, y, width and height with spaces between.
            // Content at 71, 110 would give "71 110 1000 650".
            QTRY_COMPARE(m_app->history.defaults.string(SettingsWindowController::frameKey),
                QStringLiteral("%1 %2 1000 650").arg(frame.x()).arg(frame.y()));
        }
        const auto controller = m_app->makeController();
        showActive(*controller);
        QCOMPARE(controller->model().page(), SettingsPage::history);
        // The window manager may place the window first and move it after, so the geometry gets
        // time to settle.
        QTRY_COMPARE(controller->window()->geometry(), frame);
    }

    void aFrameOnNoScreenIsCentred()
    {
        // Stored before the controller exists, as if left by an earlier run with a screen that is
        // now gone.
        m_app->history.defaults.setString(
            SettingsWindowController::frameKey, QStringLiteral("5000 4000 1000 650"));
        const auto controller = m_app->makeController();
        showActive(*controller);
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QTRY_VERIFY(screen.contains(controller->window()->geometry().center()));
        // The stored 1000 by 650 is dropped along with the position, and the window opens in its
        // standard size.
        QCOMPARE(controller->window()->size(), QSize(1130, 720));
    }

    void recording_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<std::optional<Shortcut>>("stored");
        QTest::addColumn<bool>("stillListening");
        // What must remain stored when a combination is refused.
        const std::optional<Shortcut> standard = ShortcutNames::openHistory().defaultShortcut;
        // Control is stored as command and Alt as option.
        QTest::addRow("Ctrl+Alt+H")
            << "ctrl+alt+h" << std::optional(Shortcut {4, Shortcut::command | Shortcut::option})
            << false;
        // Shift+1 arrives as "exclam"; the key is still 1.
        QTest::addRow("Ctrl+Shift+1")
            << "ctrl+shift+1" << std::optional(Shortcut {18, 768}) << false;
        // openbox binds it to a desktop switch; the grab brings it here, and it is refused.
        QTest::addRow("Ctrl+Alt+Left, held by openbox") << "ctrl+alt+Left" << standard << true;
        // Off is an empty value, which differs from the standard shortcut; the restart check in
        // recording() relies on that difference.
        QTest::addRow("Delete turns it off") << "Delete" << std::optional<Shortcut>() << false;
    }

    void recording()
    {
        QFETCH(QString, keys);
        QFETCH(std::optional<Shortcut>, stored);
        QFETCH(bool, stillListening);
        const auto controller = m_app->makeController();
        showActive(*controller);
        SettingsModel &model = controller->model();
        model.beginRecordingShortcut();
        key(keys);
        // A refused combination leaves the recorder listening, so the reported problem is the only
        // change to wait for. An accepted one ends the listening.
        if (stillListening)
            QTRY_VERIFY(model.shortcutProblem().has_value());
        else
            QTRY_VERIFY(!model.isRecordingShortcut());
        // For the refused case the wait above says nothing about listening, so this is the check
        // that it goes on.
        QCOMPARE(model.isRecordingShortcut(), stillListening);
        QCOMPARE(m_app->shortcuts.shortcut(ShortcutNames::openHistory()), stored);

        // The next start declares the name again and keeps what was stored, "off" included.
        GlobalShortcutBindings restarted(m_app->history.defaults);
        restarted.declare(ShortcutNames::openHistory());
        QCOMPARE(restarted.shortcut(ShortcutNames::openHistory().rawValue), stored);
    }

    void aRecordedShortcutOpensTheHistory()
    {
        int presses = 0;
        // Registered while the standard shortcut is still set, so the handler has to follow the
        // name to its new keys.
        m_app->shortcuts.onKeyDown(ShortcutNames::openHistory(), [&presses] { ++presses; });
        const auto controller = m_app->makeController();
        showActive(*controller);
        controller->model().beginRecordingShortcut();
        key(QStringLiteral("ctrl+alt+h"));
        QTRY_VERIFY(!controller->model().isRecordingShortcut());
        // The press that was recorded must not also open the history; only the second press of the
        // same keys counts, which brings the number to 1.
        QCOMPARE(presses, 0);
        key(QStringLiteral("ctrl+alt+h"));
        QTRY_COMPARE(presses, 1);
    }

    // A settings folder that cannot be written: a file stands where the folder must be, which
    // stops root as well as anyone (a read-only folder would not stop root).
    void unsavedChangesSaySo()
    {
        QFile blocker(m_app->history.dir.filePath(QStringLiteral("blocker")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // The path leads through the file just made, so opening it fails with "Not a directory",
        // the reason the test looks for below.
        const QString path = m_app->history.dir.filePath(QStringLiteral("blocker/settings.ini"));
        LogCapture log("io.quillhaven.Sorrelwick.app");
        {
            Defaults defaults(path);
            // This Defaults object is separate from the fixture's, so the standard values have to
            // be registered on it as well.
            Preferences::registerDefaults(defaults);
            const auto controller = m_app->makeController(defaults);
            showActive(*controller);
            SettingsModel &model = controller->model();
            QCOMPARE(model.saveProblem(), QString());

            model.setIsRecording(false);
            // The second change that cannot be saved. The model keeps the new limit in memory all
            // the same, and the log still gets one message, not two.
            model.setHistoryCap(100);
            const QString line = QStringLiteral("Sorrelwick can't save settings: Not a directory");
            QCOMPARE(model.saveProblem(), line);
            QCOMPARE(model.preferences().historyCap, 100);
            const QList<QQuickItem *> lines
                = controller->window()->contentItem()->findChildren<QQuickItem *>(
                    QStringLiteral("saveProblem"));
            // Several items may bear this name; it is enough that one of them is visible with the
            // full line.
            QVERIFY(std::any_of(lines.cbegin(), lines.cend(), [&](const QQuickItem *item) {
                return item->isVisible() && item->property("text").toString() == line;
            }));
            QCOMPARE(log.messages().size(), 1);
            QVERIFY2(log.messages().first().contains(QStringLiteral("Not a directory")),
                qPrintable(log.messages().first()));
        }
        // Nothing reached the disk, where the next start reads.
        QVERIFY(!QFile::exists(path));
    }

    // An invalid QVariant means the key is never written. A stored limit of 0 reads as 500, and
    // checks that are missing or hold "maybe" read as on; 250 and false are taken as they stand.
    void livePreferences_data()
    {
        QTest::addColumn<QVariant>("historyCap");
        QTest::addColumn<QVariant>("checks");
        QTest::addColumn<int>("readCap");
        QTest::addColumn<bool>("readChecks");
        QTest::addRow("a stored limit of 0, checks never set")
            << QVariant(0) << QVariant() << 500 << true;
        QTest::addRow("a limit, checks off") << QVariant(250) << QVariant(false) << 250 << false;
        QTest::addRow("checks unreadable")
            << QVariant(2000) << QVariant(QStringLiteral("maybe")) << 2000 << true;
    }

    void livePreferences()
    {
        QFETCH(QVariant, historyCap);
        QFETCH(QVariant, checks);
        QFETCH(int, readCap);
        QFETCH(bool, readChecks);
        Defaults &defaults = m_app->history.defaults;
        // Both values are written before the controller is made, so the model meets them as it
        // would at a start.
        defaults.setInteger(Preferences::historyCap, historyCap.toInt());
        // The value is stored as text, so false becomes "false" and "maybe" can be stored in the
        // same way.
        if (checks.isValid())
            defaults.setString(Preferences::automaticUpdateChecks, checks.toString());
        const auto controller = m_app->makeController();
        const SettingsPreferences preferences = controller->model().preferences();
        QCOMPARE(preferences.historyCap, readCap);
        QCOMPARE(preferences.automaticUpdateChecks, readChecks);
    }
};

int main(int argc, char **argv)
{
    // The test's constructor needs the running X session, which QTEST_MAIN could not pass to it.
    return runOnXvfb<tst_SettingsWindow, QApplication>(argc, argv);
}

#include "tst_settingswindow.moc"
