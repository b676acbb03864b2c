// The session as the application sees it under KWin, which offers data control but tells ordinary
// clients nothing of native windows and passes an X11 copy to Wayland only from a focused X11
// client: the focused application through KWin's scripting interface, and X11 copies made while
// a native window has the focus. The native window is the test client on Qt's Wayland platform.

#include "Platform/Session/KWinActiveWindow.h"
#include "Platform/Session/SessionPasteboard.h"
#include "Platform/Session/SessionWorkspace.h"
#include "TestSupport/KWinSession.h"

#include <QClipboard>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QFuture>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(RunningApplication)

namespace {

constexpr int kTimeoutMs = 20000;
// How long a test waits for an announcement that must not come.
constexpr int kQuietMs = 500;
const auto kNativeClass = QStringLiteral("target-window");

} // namespace

class TestKWinSession : public QObject {
    Q_OBJECT

public:
    explicit TestKWinSession(KWinSession &session)
        : m_session(session)
    {
    }

private:
    KWinSession &m_session;

    // A native window, which KWin focuses as it maps it; whether KWin reports it active.
    bool startFocusedNativeWindow(const KWinActiveWindow &kwin)
    {
        m_session.clients().start(QStringLiteral("env"),
            {QStringLiteral("QT_QPA_PLATFORM=wayland"), QStringLiteral(TARGET_WINDOW_CLIENT)});
        return QTest::qWaitFor(
            [&] {
                const auto window = kwin.activeWindow();
                return window && window->resourceClass == kNativeClass;
            },
            kTimeoutMs);
    }

    static QString readText(SessionPasteboard &pasteboard)
    {
        auto text = std::make_shared<QString>();
        QFuture<void> reading = pasteboard.read([text](Pasteboard::Reader &reader) {
            *text = reader.string(1024).value_or(QString());
        });
        if (!QTest::qWaitFor([&] { return reading.isFinished(); }, kTimeoutMs))
            qWarning("The read did not end.");
        return *text;
    }

private Q_SLOTS:
    void namesTheFocusedApplication_data()
    {
        QTest::addColumn<bool>("isNative");
        QTest::addColumn<RunningApplication>("expected");
        // Only KWin's report names it: no X11 window is active, and KWin offers no toplevels.
        QTest::newRow("native window") << true << RunningApplication {kNativeClass, kNativeClass};
        QTest::newRow("X11 window")
            << false << RunningApplication {QStringLiteral("XTerm"), QStringLiteral("XTerm")};
    }

    void namesTheFocusedApplication()
    {
        QFETCH(bool, isNative);
        QFETCH(RunningApplication, expected);
        const SessionPasteboard pasteboard(QGuiApplication::clipboard());
        QCOMPARE(pasteboard.kind(), SessionPasteboard::Kind::waylandDataControl);
        const KWinActiveWindow kwin;
        const SessionWorkspace workspace(pasteboard, &kwin);
        QVERIFY(isNative ? startFocusedNativeWindow(kwin)
                         : m_session.startFocusedXterm(QStringLiteral("focused")));
        QVERIFY(QTest::qWaitFor(
            [&] { return workspace.frontmostApplication() == expected; }, kTimeoutMs));
    }

    // Without foreign toplevels, KWin's answer alone decides whether the focused application
    // can be told; the script reports at once, before any window has the focus.
    void onlyKWinsReportTellsTheFocus()
    {
        const SessionPasteboard pasteboard(QGuiApplication::clipboard());
        QCOMPARE(pasteboard.kind(), SessionPasteboard::Kind::waylandDataControl);
        QVERIFY(!pasteboard.tellsActivatedWaylandWindow());
        const KWinActiveWindow kwin;
        QVERIFY(QTest::qWaitFor(
            [&] { return kwin.reporting() != KWinActiveWindow::Reporting::unknown; }, kTimeoutMs));
        QCOMPARE(kwin.reporting(), KWinActiveWindow::Reporting::reports);
    }

    // A run that ended without unloading its script (a crash) leaves it loaded under the same
    // name; KWin unloads a script only on its next turn, so a load sent at once would be refused.
    void reportsOverAScriptLeftLoaded()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString leftOver = folder.filePath(QStringLiteral("left-over.js"));
        QFile script(leftOver);
        QVERIFY(script.open(QIODevice::WriteOnly) && script.write("// left over\n") > 0);
        script.close();
        const QDBusReply<int> loaded = QDBusConnection::sessionBus().call(
            QDBusMessage::createMethodCall(QStringLiteral("org.kde.KWin"),
                QStringLiteral("/Scripting"), QStringLiteral("org.kde.kwin.Scripting"),
                QStringLiteral("loadScript"))
            << leftOver << QStringLiteral("sorrelwick-active-window"));
        QVERIFY(loaded.isValid() && loaded.value() >= 0);

        const KWinActiveWindow kwin;
        QVERIFY(QTest::qWaitFor(
            [&] { return kwin.reporting() != KWinActiveWindow::Reporting::unknown; }, kTimeoutMs));
        QCOMPARE(kwin.refusal(), QString());
        QCOMPARE(kwin.reporting(), KWinActiveWindow::Reporting::reports);
    }

    void ignoresActivationsFromAnotherClient()
    {
        const KWinActiveWindow kwin;
        QVERIFY(startFocusedNativeWindow(kwin));
        // Any client of the bus may call; only KWin's calls count.
        QProcess *forger = m_session.clients().start(QStringLiteral("gdbus"),
            {QStringLiteral("call"), QStringLiteral("--session"), QStringLiteral("--dest"),
                QDBusConnection::sessionBus().baseService(), QStringLiteral("--object-path"),
                QStringLiteral("/io/quillhaven/Sorrelwick/KWinActiveWindow"),
                QStringLiteral("--method"),
                QStringLiteral("io.quillhaven.Sorrelwick.KWinActiveWindow.activated"),
                QStringLiteral("forged"), QStringLiteral("forged")});
        QVERIFY(
            QTest::qWaitFor([&] { return forger->state() == QProcess::NotRunning; }, kTimeoutMs));
        QCOMPARE(forger->exitCode(), 0);
        QTest::qWait(kQuietMs);
        QCOMPARE(kwin.activeWindow()->resourceClass, kNativeClass);
    }

    void x11CopyWithANativeWindowFocusedIsCountedOnce()
    {
        SessionPasteboard pasteboard(QGuiApplication::clipboard());
        int announced = 0;
        pasteboard.setChangeHandler([&announced] { ++announced; });
        const KWinActiveWindow kwin;
        QVERIFY(startFocusedNativeWindow(kwin));
        m_session.clients().start(QStringLiteral("wl-copy"),
            {QStringLiteral("--foreground"), QStringLiteral("--type"),
                QStringLiteral("text/plain")},
            "native before");
        QVERIFY(QTest::qWaitFor([&] { return announced == 1; }, kTimeoutMs));
        // KWin passes this copy to no native application.
        m_session.clients().start(QStringLiteral("xclip"),
            {QStringLiteral("-quiet"), QStringLiteral("-selection"), QStringLiteral("clipboard"),
                QStringLiteral("-t"), QStringLiteral("text/plain")},
            "from X11 under KWin");
        QVERIFY(QTest::qWaitFor([&] { return announced == 2; }, kTimeoutMs));
        QCOMPARE(readText(pasteboard), QStringLiteral("from X11 under KWin"));
        const qint64 count = pasteboard.changeCount();

        // KWin now gives X11 the native copy, which was read already.
        QVERIFY(m_session.startFocusedXterm(QStringLiteral("after the copy")));
        QTest::qWait(kQuietMs);
        QCOMPARE(announced, 2);
        QCOMPARE(pasteboard.changeCount(), count);
    }
};

int main(int argc, char **argv)
{
    KWinSession session;
    if (!session.start()) {
        qCritical("%s", qPrintable(session.error()));
        return 1;
    }
    session.exportToThisProcess();
    QGuiApplication application(argc, argv);
    TestKWinSession test(session);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_kwinsession.moc"
