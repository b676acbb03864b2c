// The built application with a tray on a private X server with a window manager: a click on the
// tray icon drops the tray panel down over another application's window, which keeps or gets
// back the keyboard as the user would expect, and the panel closes on a second click, a click
// elsewhere, Escape, an action and a desktop switch. Its Check for Updates row opens the update
// window drawn in full over the open Settings window.

#include "TestSupport/AppRun.h"
#include "TestSupport/TargetWindow.h"
#include "TestSupport/XvfbTestMain.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <memory>

namespace {

constexpr int kTimeoutMs = 20000;
// The Xvfb screen.
constexpr QSize kScreen {1280, 800};
// The recording tile's middle in the card: padding, header, open-history tile, the gap, and
// half the tile.
constexpr QPoint kRecordingTile {170, 15 + 30 + 14 + 64 + 8 + 26};
// The Check for Updates row's middle, up from the card's bottom edge: padding, the Quit row and
// half a row.
constexpr QPoint kCheckForUpdatesRow {80, -(14 + 32 + 16)};

} // namespace

class tst_TrayPanelEndToEnd : public QObject {
    Q_OBJECT

public:
    explicit tst_TrayPanelEndToEnd(XvfbSession &session)
        : m_session(session)
    {
    }

private:
    XvfbSession &m_session;
    QTemporaryDir m_home;

    QString run(const QString &program, const QStringList &arguments)
    {
        QProcess process;
        process.start(program, arguments);
        process.waitForFinished(kTimeoutMs);
        return QString::fromLatin1(process.readAllStandardOutput().trimmed());
    }

    QString xdotool(const QStringList &arguments)
    {
        return run(QStringLiteral("xdotool"), arguments);
    }

    void act(const QStringList &arguments)
    {
        QVERIFY(m_session.run(QStringLiteral("xdotool"), arguments));
    }

    void press(const QString &keys) { act({QStringLiteral("key"), keys}); }

    void clickAt(QPoint point)
    {
        act({QStringLiteral("mousemove"), QString::number(point.x()), QString::number(point.y()),
            QStringLiteral("click"), QStringLiteral("1")});
    }

    // The tray panel's window while it is mapped; empty while it is not.
    QString panelWindow()
    {
        return xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
            QStringLiteral("--name"), QStringLiteral("^Sorrelwick tray panel$")});
    }

    // A mapped window's frame in root coordinates, from xwininfo.
    QRect frameOf(const QString &window)
    {
        const QString info = run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), window});
        const auto number = [&info](const char *label) {
            const QRegularExpression line(QLatin1String(label) + QStringLiteral(":\\s+(-?\\d+)"));
            return line.match(info).captured(1).toInt();
        };
        return QRect(number("Absolute upper-left X"), number("Absolute upper-left Y"),
            number("Width"), number("Height"));
    }

    QString property(const QString &window, const QString &name)
    {
        return run(QStringLiteral("xprop"), {QStringLiteral("-id"), window, name});
    }

    QString activeWindow() { return xdotool({QStringLiteral("getactivewindow")}); }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment environment = AppRun::environment(m_session.display(), m_home.path());
        // As in the other end-to-end test: the software scene graph, without the ground texture.
        environment.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
        environment.insert(QStringLiteral("SORRELWICK_REDUCE_TRANSPARENCY"), QStringLiteral("1"));
        return environment;
    }

    // Copies text as another application does, and waits until the history stored it.
    void copy(const QByteArray &text, int storedRows)
    {
        QFile file(m_home.filePath(QStringLiteral("copied")));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(text), text.size());
        file.close();
        m_session.startClient(QStringLiteral("xclip"),
            {QStringLiteral("-quiet"), QStringLiteral("-selection"), QStringLiteral("clipboard"),
                QStringLiteral("-i"), file.fileName()});
        QTRY_COMPARE_WITH_TIMEOUT(rows(), storedRows, kTimeoutMs);
    }

    int rows() const
    {
        SQLite::Database database(
            AppRun::databaseFile(m_home.path()).toStdString(), SQLite::OPEN_READONLY);
        SQLite::Statement count(database, "SELECT COUNT(*) FROM clipItem");
        count.executeStep();
        return count.getColumn(0).getInt();
    }

    QString recordingEnabled() const
    {
        QSettings settings(m_home.filePath(QStringLiteral("config/io.quillhaven/Sorrelwick.ini")),
            QSettings::IniFormat);
        return settings.value(QStringLiteral("recordingEnabled")).toString();
    }

    // The tray icon in trayer's bar: the one visible window of the application before any panel
    // shows, once it has left the origin where Qt first makes it.
    QRect trayIcon()
    {
        QString icon;
        [&] {
            QTRY_VERIFY_WITH_TIMEOUT(
                (icon = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                     QStringLiteral("--class"), QStringLiteral("sorrelwick")}),
                    !icon.isEmpty() && !icon.contains(QLatin1Char('\n'))
                        && frameOf(icon).top() > kScreen.height() / 2),
                kTimeoutMs);
        }();
        return frameOf(icon);
    }

    QString openPanel(const QRect &icon)
    {
        clickAt(icon.center());
        QString panel;
        [&] { QTRY_VERIFY_WITH_TIMEOUT(!(panel = panelWindow()).isEmpty(), kTimeoutMs); }();
        return panel;
    }

    // The windows the window manager stacks, bottom first, as xdotool names them.
    QStringList stacking()
    {
        const QString list = run(QStringLiteral("xprop"),
            {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
        QStringList windows;
        const QRegularExpression id(QStringLiteral("0x([0-9a-f]+)"));
        for (const QRegularExpressionMatch &match : id.globalMatch(list))
            windows << QString::number(match.captured(1).toULongLong(nullptr, 16));
        return windows;
    }

    // The light pixels (text, icon, button) in a mapped window, as the screen shows it: none
    // while the window is only its dark ground.
    int lightPixels(const QString &window)
    {
        const QRect frame = frameOf(window);
        const QImage shown
            = QGuiApplication::primaryScreen()
                  ->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height())
                  .toImage();
        int count = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x)
                count += qGray(shown.pixel(x, y)) > 160 ? 1 : 0;
        }
        return count;
    }

    // Asks the running application for its Settings window, as a settings link does.
    QString openSettings()
    {
        QString settings;
        [&] {
            QVERIFY(AppRun::handOver(m_home.path(), "sorrelwick://settings"));
            QTRY_VERIFY_WITH_TIMEOUT(
                !(settings = AppRun::visibleWindow(QStringLiteral("Sorrelwick Settings")))
                     .isEmpty(),
                kTimeoutMs);
        }();
        return settings;
    }

    // Check for Updates in the tray panel shows the update window above the Settings window with
    // its text drawn; Return closes it.
    void checkForUpdatesFromThePanel(const QRect &icon, const QString &settings)
    {
        const QString panel = openPanel(icon);
        clickAt(frameOf(panel).bottomLeft() + kCheckForUpdatesRow);
        QString window;
        QTRY_VERIFY_WITH_TIMEOUT(
            !(window = AppRun::visibleWindow(QStringLiteral("Software Update"))).isEmpty(),
            kTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(activeWindow() == window, kTimeoutMs);
        // On top, so that what the screen shows there is this window's own drawing.
        QVERIFY(!settings.isEmpty());
        const QStringList stacked = stacking();
        QVERIFY(stacked.indexOf(window) > stacked.indexOf(settings));
        QTRY_VERIFY_WITH_TIMEOUT(lightPixels(window) > 200, kTimeoutMs);
        press(QStringLiteral("Return"));
        QTRY_VERIFY_WITH_TIMEOUT(
            AppRun::visibleWindow(QStringLiteral("Software Update")).isEmpty(), kTimeoutMs);
    }

    void verifyClosedAndStaysClosed()
    {
        QTRY_VERIFY_WITH_TIMEOUT(panelWindow().isEmpty(), kTimeoutMs);
        QTest::qWait(400);
        QVERIFY(panelWindow().isEmpty());
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        QVERIFY(QDir(m_home.path())
                    .mkdir(QStringLiteral("runtime"),
                        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QVERIFY2(m_session.startWindowManager(), qPrintable(m_session.error()));
        m_session.startClient(QStringLiteral("trayer"),
            {QStringLiteral("--edge"), QStringLiteral("bottom"), QStringLiteral("--align"),
                QStringLiteral("left")});
    }

    void trayPanelOnTheDesktop()
    {
        AppRun app(QStringLiteral(SORRELWICK_BINARY), environment());
        QVERIFY2(
            app.waitForLog(QStringLiteral("Clipboard monitoring started.")), qPrintable(app.log()));
        copy("first copy", 1);
        copy("second copy", 2);
        const QRect icon = trayIcon();

        TargetWindow target(m_session, QStringLiteral("Tray target"));
        const QString targetId = target.windowId();
        QVERIFY(!targetId.isEmpty());
        act({QStringLiteral("windowmove"), QStringLiteral("--sync"), targetId,
            QStringLiteral("700"), QStringLiteral("100")});
        act({QStringLiteral("windowactivate"), QStringLiteral("--sync"), targetId});
        QTRY_COMPARE(activeWindow(), targetId);

        // A click on the icon drops the panel down: 340 wide, 8 above the icon, on the screen,
        // holding the keyboard, on every desktop and in no taskbar.
        QString panel = openPanel(icon);
        const QRect frame = frameOf(panel);
        QCOMPARE(frame.width(), 340);
        QCOMPARE(frame.bottom() + 1, icon.top() - 8);
        QVERIFY2(QRect(QPoint(), kScreen).contains(frame), qPrintable(panel));
        QTRY_COMPARE(activeWindow(), panel);
        QCOMPARE(property(panel, QStringLiteral("_NET_WM_DESKTOP")),
            QStringLiteral("_NET_WM_DESKTOP(CARDINAL) = 4294967295"));
        QVERIFY(property(panel, QStringLiteral("_NET_WM_STATE"))
                    .contains(QStringLiteral("_NET_WM_STATE_SKIP_TASKBAR")));
        QVERIFY(QDir().mkpath(QStringLiteral(GALLERY_OUTPUT_DIR)));
        QScreen *screen = QGuiApplication::primaryScreen();
        const QRect around = frame.united(icon).adjusted(-16, -16, 16, 16);
        QVERIFY(screen->grabWindow(0, around.x(), around.y(), around.width(), around.height())
                    .save(QStringLiteral(GALLERY_OUTPUT_DIR "/TrayPanelOverTrayer.png")));

        // A second click on the icon closes it, and it stays closed.
        clickAt(icon.center());
        verifyClosedAndStaysClosed();

        // A click in the target window closes it and reaches the target.
        openPanel(icon);
        const qsizetype activations = target.count("active");
        clickAt(QPoint(720, 130));
        verifyClosedAndStaysClosed();
        QTRY_VERIFY(target.count("active") > activations);
        QTRY_COMPARE(activeWindow(), targetId);

        // Escape closes it and the target has the keyboard again.
        panel = openPanel(icon);
        QTRY_COMPARE(activeWindow(), panel);
        press(QStringLiteral("Escape"));
        QTRY_VERIFY_WITH_TIMEOUT(panelWindow().isEmpty(), kTimeoutMs);
        QTRY_COMPARE(activeWindow(), targetId);
        QVERIFY(!target.lines().contains("key Escape"));

        // Switching the desktop closes it.
        openPanel(icon);
        act({QStringLiteral("set_desktop"), QStringLiteral("1")});
        verifyClosedAndStaysClosed();
        act({QStringLiteral("set_desktop"), QStringLiteral("0")});

        // The recording tile switches recording off and leaves the panel open.
        panel = openPanel(icon);
        clickAt(frameOf(panel).topLeft() + kRecordingTile);
        QVERIFY2(
            app.waitForLog(QStringLiteral("Clipboard monitoring stopped.")), qPrintable(app.log()));
        QCOMPARE(recordingEnabled(), QStringLiteral("false"));
        QCOMPARE(panelWindow(), panel);
        clickAt(frameOf(panel).topLeft() + kRecordingTile);
        QTRY_COMPARE(recordingEnabled(), QStringLiteral("true"));
        QCOMPARE(panelWindow(), panel);

        // A copy made while it shows arrives at the top: Down three times and Return copies it,
        // and the target has the keyboard for the paste.
        copy("third copy", 3);
        // The pointer leaves the recording tile, whose highlight it takes along.
        act({QStringLiteral("mousemove"), QStringLiteral("1200"), QStringLiteral("40")});
        QTRY_COMPARE(activeWindow(), panel);
        act({QStringLiteral("key"), QStringLiteral("Down"), QStringLiteral("Down"),
            QStringLiteral("Down"), QStringLiteral("Return")});
        QTRY_VERIFY_WITH_TIMEOUT(panelWindow().isEmpty(), kTimeoutMs);
        QTRY_COMPARE(
            m_session.readClipboard(QStringLiteral("UTF8_STRING")), QByteArray("third copy"));
        QTRY_COMPARE(activeWindow(), targetId);

        QVERIFY2(app.terminate(), qPrintable(app.log()));
    }

    // The update window over the open Settings window, twice: made while Settings shows, and
    // shown again after Settings was asked for in between.
    void updateWindowOverSettings()
    {
        AppRun app(QStringLiteral(SORRELWICK_BINARY), environment());
        QVERIFY2(
            app.waitForLog(QStringLiteral("Clipboard monitoring started.")), qPrintable(app.log()));
        const QRect icon = trayIcon();
        checkForUpdatesFromThePanel(icon, openSettings());
        if (QTest::currentTestFailed())
            return;
        checkForUpdatesFromThePanel(icon, openSettings());
        QVERIFY2(app.terminate(), qPrintable(app.log()));
    }
};

int main(int argc, char **argv)
{
    // The test grabs the screen through Qt, which needs no session bus either.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    return runOnXvfb<tst_TrayPanelEndToEnd>(argc, argv);
}

#include "tst_traypanelendtoend.moc"
