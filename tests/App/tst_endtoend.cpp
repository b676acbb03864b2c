// The built application on a private X server: it records copies into its database and image
// folder, keeps them over a restart, answers its global shortcut, and a later launch with one of
// its URLs reaches the running instance. Its history panel floats over another application's
// window, holds the keyboard and gives it back, pastes into that window, and clears the history.

#include "TestSupport/AppRun.h"
#include "TestSupport/TargetWindow.h"
#include "TestSupport/XvfbTestMain.h"

#include <QBuffer>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <memory>
#include <utility>

namespace {

constexpr int kTimeoutMs = 20000;

struct Row {
    QString kind;
    QString text;
    QString imagePath;
    QString thumbPath;
    bool pinned = false;
};

} // namespace

class TestEndToEnd : public QObject {
    Q_OBJECT

public:
    explicit TestEndToEnd(XvfbSession &session)
        : m_session(session)
    {
    }

private:
    XvfbSession &m_session;
    std::unique_ptr<QTemporaryDir> m_home;
    bool m_hasWindowManager = false;

    QString xdotool(const QStringList &arguments)
    {
        const auto output = m_session.run(QStringLiteral("xdotool"), arguments);
        return output ? QString::fromLatin1(output->trimmed()) : QString();
    }

    // The history panel's window while it is mapped; empty while it is not.
    QString panelWindow() { return AppRun::visibleWindow(QStringLiteral("Sorrelwick")); }

    // The window with the keyboard: the active one under a window manager, else the focus.
    QString focusedWindow(bool withManager)
    {
        return xdotool(
            {withManager ? QStringLiteral("getactivewindow") : QStringLiteral("getwindowfocus")});
    }

    QString windowInfo(const QString &window)
    {
        const auto output
            = m_session.run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), window});
        return output ? QString::fromLatin1(*output) : QString();
    }

    QString property(const QString &window, const QString &name)
    {
        const auto output
            = m_session.run(QStringLiteral("xprop"), {QStringLiteral("-id"), window, name});
        return output ? QString::fromLatin1(output->trimmed()) : QString();
    }

    void pressShortcut()
    {
        QVERIFY(m_session.run(
            QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("ctrl+super+v")}));
    }

    QString dataFolder() const { return m_home->filePath(QStringLiteral("data/Sorrelwick")); }

    QProcessEnvironment environment() const
    {
        return AppRun::panelEnvironment(m_session.display(), m_home->path());
    }

    // Copies as another application does: xclip owns the clipboard with one target.
    void copy(const QString &type, const QByteArray &data)
    {
        QFile file(m_home->filePath(QStringLiteral("copied")));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(data), data.size());
        file.close();
        QProcess *owner = m_session.startClient(QStringLiteral("xclip"),
            {QStringLiteral("-quiet"), QStringLiteral("-selection"), QStringLiteral("clipboard"),
                QStringLiteral("-t"), type, QStringLiteral("-i"), file.fileName()});
        QVERIFY(owner->state() == QProcess::Running);
    }

    // The rows committed to the database file, oldest first, over a read-only connection of the
    // test's own.
    QList<Row> rows() const
    {
        SQLite::Database database(
            AppRun::databaseFile(m_home->path()).toStdString(), SQLite::OPEN_READONLY);
        SQLite::Statement query(database,
            "SELECT kind, IFNULL(text, ''), IFNULL(imagePath, ''), IFNULL(thumbPath, ''), "
            "isPinned FROM clipItem ORDER BY createdAt");
        QList<Row> rows;
        while (query.executeStep()) {
            rows.append({QString::fromStdString(query.getColumn(0).getString()),
                QString::fromStdString(query.getColumn(1).getString()),
                QString::fromStdString(query.getColumn(2).getString()),
                QString::fromStdString(query.getColumn(3).getString()),
                query.getColumn(4).getInt() != 0});
        }
        return rows;
    }

    QStringList storedTexts() const
    {
        QStringList texts;
        for (const Row &row : rows())
            texts.append(row.text);
        return texts;
    }

    QStringList imageFiles() const
    {
        return QDir(dataFolder() + QStringLiteral("/images")).entryList(QDir::Files);
    }

    // Stores user defaults where the application reads them, before it starts.
    void storeDefaults(const QString &lines)
    {
        const QString folder = m_home->filePath(QStringLiteral("config/io.quillhaven"));
        QVERIFY(QDir().mkpath(folder));
        QFile file(folder + QStringLiteral("/Sorrelwick.ini"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[General]\nhasCompletedOnboarding=true\n" + lines.toUtf8());
    }

    void ensureWindowManager()
    {
        if (!m_hasWindowManager)
            QVERIFY2(m_session.startWindowManager(), qPrintable(m_session.error()));
        m_hasWindowManager = true;
    }

    void key(const QString &keys)
    {
        QVERIFY(m_session.run(QStringLiteral("xdotool"), {QStringLiteral("key"), keys}));
    }

    // Copies and waits until the application has recorded the copy.
    void record(const QString &type, const QByteArray &data)
    {
        const qsizetype before = rows().size();
        copy(type, data);
        QTRY_COMPARE_WITH_TIMEOUT(rows().size(), before + 1, kTimeoutMs);
    }

    // Opens the panel over a focused target window with the shortcut, and waits for its keyboard.
    void openPanelOver(TargetWindow &target)
    {
        const QString targetId = target.windowId();
        QVERIFY(!targetId.isEmpty());
        QVERIFY(m_session.run(QStringLiteral("xdotool"),
            {QStringLiteral("windowactivate"), QStringLiteral("--sync"), targetId}));
        QTRY_COMPARE(focusedWindow(true), targetId);
        pressShortcut();
        QTRY_VERIFY_WITH_TIMEOUT(!panelWindow().isEmpty(), kTimeoutMs);
        QTRY_COMPARE_WITH_TIMEOUT(focusedWindow(true), panelWindow(), kTimeoutMs);
    }

    static QByteArray pngPicture()
    {
        QImage image(64, 48, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, qRgb(x * 4, y * 5, 128));
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return png;
    }

    // Context switches of all the process's threads: each is a wake-up of a thread that slept.
    static qint64 wakeUps(qint64 processId)
    {
        qint64 total = 0;
        const QDir tasks(QStringLiteral("/proc/%1/task").arg(processId));
        for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QFile status(tasks.filePath(task + QStringLiteral("/status")));
            if (!status.open(QIODevice::ReadOnly))
                continue;
            for (const QByteArray &line : status.readAll().split('\n')) {
                if (line.startsWith("voluntary_ctxt_switches:")
                    || line.startsWith("nonvoluntary_ctxt_switches:"))
                    total += line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
            }
        }
        return total;
    }

    QByteArray imageFile(const QString &name) const
    {
        QFile file(dataFolder() + QStringLiteral("/images/") + name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private Q_SLOTS:
    void init()
    {
        m_home = AppRun::makeHome();
        QVERIFY(m_home);
    }

    void cleanup() { m_home.reset(); }

    void recordsKeepsItsHistoryAndAnswersLaterLaunches()
    {
        const QByteArray png = pngPicture();
        {
            AppRun first(QStringLiteral(SORRELWICK_BINARY), environment());
            QVERIFY2(first.waitForLog(QStringLiteral("Clipboard monitoring started.")),
                qPrintable(first.log()));

            copy(QStringLiteral("text/plain"), "copied from the end-to-end test");
            QTRY_COMPARE_WITH_TIMEOUT(rows().size(), 1, kTimeoutMs);
            // The shortcut shows the panel and hides it again, before an image row could be
            // drawn: the software scene graph keeps the last picture it drew until the end.
            pressShortcut();
            QTRY_VERIFY_WITH_TIMEOUT(!panelWindow().isEmpty(), kTimeoutMs);
            pressShortcut();
            QTRY_VERIFY_WITH_TIMEOUT(panelWindow().isEmpty(), kTimeoutMs);
            copy(QStringLiteral("image/png"), png);
            QTRY_COMPARE_WITH_TIMEOUT(rows().size(), 2, kTimeoutMs);

            QVERIFY2(first.terminate(), qPrintable(first.log()));
            QVERIFY(first.log().contains(QStringLiteral("Clipboard monitoring stopped.")));
        }

        const QList<Row> stored = rows();
        QCOMPARE(stored.size(), 2);
        QCOMPARE(stored.at(0).kind, QStringLiteral("text"));
        QCOMPARE(stored.at(0).text, QStringLiteral("copied from the end-to-end test"));
        QCOMPARE(stored.at(1).kind, QStringLiteral("image"));
        QCOMPARE(imageFile(stored.at(1).imagePath), png);
        QVERIFY(!stored.at(1).thumbPath.isEmpty());
        QVERIFY(!QImage::fromData(imageFile(stored.at(1).thumbPath)).isNull());

        AppRun second(QStringLiteral(SORRELWICK_BINARY), environment());
        QVERIFY2(second.waitForLog(QStringLiteral("History loaded; stored items: 2")),
            qPrintable(second.log()));

        AppRun later(QStringLiteral(SORRELWICK_BINARY), environment(),
            {QStringLiteral("sorrelwick://settings")});
        QVERIFY2(later.finishedWithSuccess(), qPrintable(later.log()));
        QVERIFY2(second.waitForLog(QStringLiteral(
                     "io.quillhaven.Sorrelwick.app: Handling URL sorrelwick://settings")),
            qPrintable(second.log()));
        QVERIFY2(second.terminate(), qPrintable(second.log()));
    }

    // Without a window manager first: the session keeps openbox once it runs.
    void historyPanelOnTheDesktop_data()
    {
        QTest::addColumn<bool>("withManager");
        QTest::addRow("without a window manager") << false;
        QTest::addRow("with openbox") << true;
    }

    void historyPanelOnTheDesktop()
    {
        QFETCH(bool, withManager);
        if (withManager)
            ensureWindowManager();
        AppRun app(QStringLiteral(SORRELWICK_BINARY), environment());
        QVERIFY2(
            app.waitForLog(QStringLiteral("Clipboard monitoring started.")), qPrintable(app.log()));
        // Titled for the row: the first row's window lives on with the session.
        TargetWindow target(m_session, QStringLiteral("Target ") + QTest::currentDataTag());
        const QString targetId = target.windowId();
        QVERIFY(!targetId.isEmpty());
        QVERIFY(m_session.run(QStringLiteral("xdotool"),
            {withManager ? QStringLiteral("windowactivate") : QStringLiteral("windowfocus"),
                QStringLiteral("--sync"), targetId}));
        QTRY_COMPARE(focusedWindow(withManager), targetId);
        // Below where the panel goes, so that a click on it lands on it.
        QVERIFY(m_session.run(QStringLiteral("xdotool"),
            {QStringLiteral("windowmove"), QStringLiteral("--sync"), targetId, QStringLiteral("10"),
                QStringLiteral("660")}));
        // The pointer stays in the middle of the 1280 × 800 screen.
        QVERIFY(m_session.run(QStringLiteral("xdotool"),
            {QStringLiteral("mousemove"), QStringLiteral("640"), QStringLiteral("400")}));

        // The shortcut maps it, placed, on top, on every workspace, with the keyboard.
        pressShortcut();
        QTRY_VERIFY_WITH_TIMEOUT(!panelWindow().isEmpty(), kTimeoutMs);
        const QString panel = panelWindow();
        const QString info = windowInfo(panel);
        for (const char *line : {"Absolute upper-left X:  190", "Absolute upper-left Y:  34",
                 "Width: 900", "Height: 604"})
            QVERIFY2(info.contains(QLatin1String(line)), qPrintable(info));
        QTRY_COMPARE(focusedWindow(withManager), panel);
        if (withManager) {
            const QString states = property(panel, QStringLiteral("_NET_WM_STATE"));
            // openbox keeps STICKY as the desktop 0xFFFFFFFF alone.
            for (const char *state :
                {"_NET_WM_STATE_ABOVE", "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"})
                QVERIFY2(states.contains(QLatin1String(state)), qPrintable(states));
            QCOMPARE(property(panel, QStringLiteral("_NET_WM_DESKTOP")),
                QStringLiteral("_NET_WM_DESKTOP(CARDINAL) = 4294967295"));
        }

        // Escape hides it and the target has the keyboard again.
        QVERIFY(m_session.run(
            QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Escape")}));
        QTRY_VERIFY_WITH_TIMEOUT(panelWindow().isEmpty(), kTimeoutMs);
        QTRY_COMPARE(focusedWindow(withManager), targetId);
        QVERIFY(!target.lines().contains("key Escape"));

        // A click on the target hides it, and the keyboard stays there.
        pressShortcut();
        QTRY_COMPARE_WITH_TIMEOUT(focusedWindow(withManager), panel, kTimeoutMs);
        QVERIFY(m_session.run(QStringLiteral("xdotool"),
            {QStringLiteral("mousemove"), QStringLiteral("--window"), targetId,
                QStringLiteral("20"), QStringLiteral("20"), QStringLiteral("click"),
                QStringLiteral("1")}));
        QTRY_VERIFY_WITH_TIMEOUT(panelWindow().isEmpty(), kTimeoutMs);
        QTRY_COMPARE(focusedWindow(withManager), targetId);
        QVERIFY(m_session.run(QStringLiteral("xdotool"),
            {QStringLiteral("mousemove"), QStringLiteral("640"), QStringLiteral("400")}));

        // The wheel is no click.
        pressShortcut();
        QTRY_COMPARE_WITH_TIMEOUT(focusedWindow(withManager), panel, kTimeoutMs);
        QVERIFY(m_session.run(QStringLiteral("xdotool"),
            {QStringLiteral("mousemove"), QStringLiteral("--window"), targetId,
                QStringLiteral("20"), QStringLiteral("20"), QStringLiteral("click"),
                QStringLiteral("4")}));
        QTest::qWait(300);
        QCOMPARE(panelWindow(), panel);

        // A second press hides it.
        pressShortcut();
        QTRY_VERIFY_WITH_TIMEOUT(panelWindow().isEmpty(), kTimeoutMs);

        // Alt+Tab goes on to another window: the panel gives way and leaves it the keyboard.
        if (withManager) {
            pressShortcut();
            QTRY_COMPARE_WITH_TIMEOUT(focusedWindow(withManager), panel, kTimeoutMs);
            key(QStringLiteral("alt+Tab"));
            QTRY_VERIFY_WITH_TIMEOUT(panelWindow().isEmpty(), kTimeoutMs);
            QTRY_VERIFY(!focusedWindow(withManager).isEmpty());
            QVERIFY(focusedWindow(withManager) != panel);
        }

        // The URL shows it; shown again while it shows, the target stays the one it came from.
        QVERIFY(m_session.run(QStringLiteral("xdotool"),
            {withManager ? QStringLiteral("windowactivate") : QStringLiteral("windowfocus"),
                QStringLiteral("--sync"), targetId}));
        for (int launch = 0; launch < 2; ++launch) {
            AppRun later(QStringLiteral(SORRELWICK_BINARY), environment(),
                {QStringLiteral("sorrelwick://history")});
            QVERIFY2(later.finishedWithSuccess(), qPrintable(later.log()));
            QTRY_COMPARE_WITH_TIMEOUT(focusedWindow(withManager), panel, kTimeoutMs);
        }
        QVERIFY(m_session.run(
            QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Escape")}));
        QTRY_VERIFY_WITH_TIMEOUT(panelWindow().isEmpty(), kTimeoutMs);
        QTRY_COMPARE(focusedWindow(withManager), targetId);
        QVERIFY2(app.terminate(), qPrintable(app.log()));
    }

    // Return on the second item: it goes to the clipboard, and with automatic pasting on the
    // target window gets the focus back and the paste keystroke.
    void pasteThroughThePanel_data()
    {
        QTest::addColumn<bool>("autoPaste");
        QTest::addRow("automatic pasting on") << true;
        QTest::addRow("automatic pasting off") << false;
    }

    void pasteThroughThePanel()
    {
        QFETCH(bool, autoPaste);
        ensureWindowManager();
        storeDefaults(autoPaste ? QStringLiteral("autoPaste=true\n") : QString());
        AppRun app(QStringLiteral(SORRELWICK_BINARY), environment());
        QVERIFY2(
            app.waitForLog(QStringLiteral("Clipboard monitoring started.")), qPrintable(app.log()));
        const QString chosen = QStringLiteral("chosen from the panel");
        record(QStringLiteral("text/plain"), chosen.toUtf8());
        record(QStringLiteral("text/plain"), "copied last");
        TargetWindow target(m_session, QStringLiteral("Paste target ") + QTest::currentDataTag());

        openPanelOver(target);
        key(QStringLiteral("Down"));
        key(QStringLiteral("Return"));
        QTRY_VERIFY_WITH_TIMEOUT(panelWindow().isEmpty(), kTimeoutMs);
        if (autoPaste) {
            QVERIFY2(target.waitForLine("text " + chosen.toUtf8()), target.lines().join('\n'));
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(m_session.readClipboard(QStringLiteral("UTF8_STRING")),
                chosen.toUtf8(), kTimeoutMs);
            QTest::qWait(500);
            QVERIFY2(!target.wasTypedInto(), target.lines().join('\n'));
        }
        QCOMPARE(m_session.readClipboard(QStringLiteral("UTF8_STRING")), chosen.toUtf8());
        QVERIFY2(app.terminate(), qPrintable(app.log()));
    }

    // Letters typed at once after the shortcut, before the panel has the keyboard, reach its
    // search field, on the first showing after the start and on a later one: Return then takes
    // the one item they find, and the window the user came from receives nothing.
    void keysTypedRightAfterTheShortcutReachThePanel()
    {
        ensureWindowManager();
        storeDefaults(QString());
        AppRun app(QStringLiteral(SORRELWICK_BINARY), environment());
        QVERIFY2(app.waitForLog(QStringLiteral("History panel ready.")), qPrintable(app.log()));
        record(QStringLiteral("text/plain"), "zebra crossing");
        record(QStringLiteral("text/plain"), "quince jelly");
        record(QStringLiteral("text/plain"), "newest copy");
        TargetWindow target(m_session, QStringLiteral("Typing target"));
        const QString targetId = target.windowId();
        QVERIFY(!targetId.isEmpty());

        for (const auto &[typed, found] :
            {std::pair {"zeb", "zebra crossing"}, std::pair {"qui", "quince jelly"}}) {
            QVERIFY(m_session.run(QStringLiteral("xdotool"),
                {QStringLiteral("windowactivate"), QStringLiteral("--sync"), targetId}));
            QTRY_COMPARE(focusedWindow(true), targetId);
            QVERIFY(m_session.run(QStringLiteral("xdotool"),
                {QStringLiteral("key"), QStringLiteral("ctrl+super+v"), QStringLiteral("type"),
                    QString::fromLatin1(typed)}));
            QTRY_VERIFY_WITH_TIMEOUT(!panelWindow().isEmpty(), kTimeoutMs);
            QTRY_COMPARE_WITH_TIMEOUT(focusedWindow(true), panelWindow(), kTimeoutMs);
            key(QStringLiteral("Return"));
            QTRY_VERIFY_WITH_TIMEOUT(panelWindow().isEmpty(), kTimeoutMs);
            QTRY_COMPARE_WITH_TIMEOUT(m_session.readClipboard(QStringLiteral("UTF8_STRING")),
                QByteArray(found), kTimeoutMs);
            QVERIFY2(!target.wasTypedInto(), target.lines().join('\n'));
        }
        QVERIFY2(app.terminate(), qPrintable(app.log()));
    }

    // Another window taking the keyboard without a click (the desktop activates it) hides the
    // panel and leaves that window the keyboard; the next shortcut shows the panel again.
    void panelGivesWayToAnotherWindow()
    {
        ensureWindowManager();
        storeDefaults(QString());
        AppRun app(QStringLiteral(SORRELWICK_BINARY), environment());
        QVERIFY2(app.waitForLog(QStringLiteral("History panel ready.")), qPrintable(app.log()));
        TargetWindow first(m_session, QStringLiteral("Window the panel opened over"));
        TargetWindow second(m_session, QStringLiteral("Window activated later"));
        const QString secondId = second.windowId();
        QVERIFY(!secondId.isEmpty());

        openPanelOver(first);
        QVERIFY(m_session.run(QStringLiteral("xdotool"),
            {QStringLiteral("windowactivate"), QStringLiteral("--sync"), secondId}));
        QTRY_VERIFY_WITH_TIMEOUT(panelWindow().isEmpty(), kTimeoutMs);
        QTest::qWait(300);
        QCOMPARE(focusedWindow(true), secondId);

        pressShortcut();
        QTRY_VERIFY_WITH_TIMEOUT(!panelWindow().isEmpty(), kTimeoutMs);
        QTRY_COMPARE_WITH_TIMEOUT(focusedWindow(true), panelWindow(), kTimeoutMs);
        key(QStringLiteral("Escape"));
        QTRY_VERIFY_WITH_TIMEOUT(panelWindow().isEmpty(), kTimeoutMs);
        QTRY_COMPARE(focusedWindow(true), secondId);
        QVERIFY2(app.terminate(), qPrintable(app.log()));
    }

    // Ctrl+Shift+Backspace asks, Return takes the choice that keeps pinned items: the unpinned
    // rows and their image files go. With every item pinned there is no such choice.
    void clearThroughThePanel_data()
    {
        QTest::addColumn<bool>("allPinned");
        QTest::addRow("some pinned") << false;
        QTest::addRow("all pinned") << true;
    }

    void clearThroughThePanel()
    {
        QFETCH(bool, allPinned);
        ensureWindowManager();
        storeDefaults(QString());
        AppRun app(QStringLiteral(SORRELWICK_BINARY), environment());
        QVERIFY2(
            app.waitForLog(QStringLiteral("Clipboard monitoring started.")), qPrintable(app.log()));
        if (!allPinned) {
            record(QStringLiteral("text/plain"), "cleared text");
            record(QStringLiteral("image/png"), pngPicture());
            QTRY_COMPARE_WITH_TIMEOUT(imageFiles().size(), 2, kTimeoutMs);
        }
        record(QStringLiteral("text/plain"), "pinned text");
        TargetWindow target(m_session, QStringLiteral("Clear target ") + QTest::currentDataTag());

        // The newest item shows selected: pin it.
        openPanelOver(target);
        key(QStringLiteral("ctrl+p"));
        QTRY_VERIFY_WITH_TIMEOUT(rows().constLast().pinned, kTimeoutMs);
        key(QStringLiteral("ctrl+shift+BackSpace"));
        QTest::qWait(300);
        key(QStringLiteral("Return"));

        if (allPinned) {
            QTest::qWait(500);
            // Return stayed with the confirmation: the panel shows and nothing went.
            QVERIFY(!panelWindow().isEmpty());
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(storedTexts(), QStringList {"pinned text"}, kTimeoutMs);
            QTRY_COMPARE_WITH_TIMEOUT(imageFiles(), QStringList(), kTimeoutMs);
        }
        QCOMPARE(storedTexts(), QStringList {"pinned text"});
        QVERIFY2(!target.wasTypedInto(), target.lines().join('\n'));
        QVERIFY2(app.terminate(), qPrintable(app.log()));
    }

    // The whole text, the NUL byte as it came: Qt's strings and SQLite's text carry it.
    void keepsTextPastANulByte()
    {
        AppRun app(QStringLiteral(SORRELWICK_BINARY), environment());
        QVERIFY2(
            app.waitForLog(QStringLiteral("Clipboard monitoring started.")), qPrintable(app.log()));
        const QByteArray text("before\0after", 12);
        record(QStringLiteral("text/plain"), text);
        QCOMPARE(storedTexts(), QStringList {QString::fromUtf8(text)});
        QVERIFY2(app.terminate(), qPrintable(app.log()));
    }

    // Told of every copy by the X server, an idle application has nothing to wake for, and a
    // copy is still recorded.
    void sleepsWhileIdle()
    {
        constexpr auto window = std::chrono::seconds(5);
        AppRun app(QStringLiteral(SORRELWICK_BINARY), environment());
        QVERIFY2(app.waitForLog(QStringLiteral("History panel ready.")), qPrintable(app.log()));
        // Once the start has wound down (later on a slow machine), a window passes with at most
        // one wake-up: a timer polling every 0.35 s would wake the application 14 times in it.
        const QDeadlineTimer patience(std::chrono::minutes(1));
        qint64 woke = 0;
        do {
            const qint64 before = wakeUps(app.processId());
            QTest::qWait(int(std::chrono::milliseconds(window).count()));
            woke = wakeUps(app.processId()) - before;
        } while (woke > 1 && !patience.hasExpired());
        QVERIFY2(woke <= 1, qPrintable(QString::number(woke)));

        record(QStringLiteral("text/plain"), "copied after a while");
        QCOMPARE(storedTexts(), QStringList {"copied after a while"});
        QVERIFY2(app.terminate(), qPrintable(app.log()));
    }

    void startsWithoutAnXDisplay()
    {
        QProcessEnvironment environment = this->environment();
        environment.remove(QStringLiteral("DISPLAY"));
        AppRun run(QStringLiteral(SORRELWICK_BINARY), environment);
        QVERIFY2(
            run.waitForLog(QStringLiteral("Clipboard monitoring started.")), qPrintable(run.log()));
        QVERIFY(run.log().contains(QStringLiteral("No X11 display")));
        QVERIFY(run.log().contains(QStringLiteral("Clipboard access denied")));
        QVERIFY2(run.terminate(), qPrintable(run.log()));
    }
};

int main(int argc, char **argv)
{
    return runOnXvfb<TestEndToEnd>(argc, argv);
}

#include "tst_endtoend.moc"
