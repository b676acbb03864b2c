// The built application on a private X server with openbox: a later launch with the "settings"
// URL shows the running instance's one Settings window, active, also again after a close; the
// window asks to float at its minimum size or more, as a tiling window manager honours.

#include "TestSupport/AppRun.h"
#include "TestSupport/XvfbTestMain.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr int kTimeoutMs = 20000;

} // namespace

class TestSettingsEndToEnd : public QObject {
    Q_OBJECT

public:
    explicit TestSettingsEndToEnd(XvfbSession &session)
        : m_session(session)
    {
    }

private:
    XvfbSession &m_session;

    QString xdotool(const QStringList &arguments)
    {
        QProcess process;
        process.start(QStringLiteral("xdotool"), arguments);
        process.waitForFinished(kTimeoutMs);
        return QString::fromLatin1(process.readAllStandardOutput().trimmed());
    }

    // The mapped Settings windows, one id a line.
    QString settingsWindows()
    {
        return xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
            QStringLiteral("--name"), QStringLiteral("^Sorrelwick Settings$")});
    }

    void openSettings(const QProcessEnvironment &environment)
    {
        AppRun later(QStringLiteral(SORRELWICK_BINARY), environment,
            {QStringLiteral("sorrelwick://settings")});
        QVERIFY2(later.finishedWithSuccess(), qPrintable(later.log()));
    }

private Q_SLOTS:
    void aLaterLaunchShowsTheOneWindow()
    {
        QVERIFY2(m_session.startWindowManager(), qPrintable(m_session.error()));
        QTemporaryDir home;
        // The setup guide, shown once the panel is built, would take the focus from the
        // Settings window whenever the build ends after the window opens.
        AppRun::completeOnboarding(home.path());
        QProcessEnvironment environment = AppRun::environment(m_session.display(), home.path());
        // The software scene graph, as in the other end-to-end tests: the GL driver Xvfb offers
        // leaves allocations at exit that LeakSanitizer cannot name.
        environment.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
        AppRun app(QStringLiteral(SORRELWICK_BINARY), environment);
        QVERIFY2(
            app.waitForLog(QStringLiteral("Clipboard monitoring started.")), qPrintable(app.log()));

        for (int showing = 0; showing < 2; ++showing) {
            openSettings(environment);
            QTRY_VERIFY_WITH_TIMEOUT(!settingsWindows().isEmpty(), kTimeoutMs);
            const QString window = settingsWindows();
            QVERIFY2(!window.contains(u'\n'), qPrintable(window));
            const QByteArray hints
                = m_session
                      .run(QStringLiteral("xprop"),
                          {QStringLiteral("-id"), window, QStringLiteral("_NET_WM_WINDOW_TYPE"),
                              QStringLiteral("WM_NORMAL_HINTS")})
                      .value_or(QByteArray());
            QVERIFY2(hints.contains("= _NET_WM_WINDOW_TYPE_DIALOG"), hints.constData());
            QVERIFY2(
                hints.contains("program specified minimum size: 900 by 600"), hints.constData());
            QTRY_COMPARE_WITH_TIMEOUT(
                xdotool({QStringLiteral("getactivewindow")}), window, kTimeoutMs);
            QVERIFY(m_session.run(
                QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("alt+F4")}));
            QTRY_VERIFY_WITH_TIMEOUT(settingsWindows().isEmpty(), kTimeoutMs);
        }
        QVERIFY2(app.isRunning(), qPrintable(app.log()));
        QVERIFY2(app.terminate(), qPrintable(app.log()));
    }
};

int main(int argc, char **argv)
{
    return runOnXvfb<TestSettingsEndToEnd>(argc, argv);
}

#include "tst_settingsendtoend.moc"
