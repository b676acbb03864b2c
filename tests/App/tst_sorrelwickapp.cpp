/*
 * Drives the application object through launch and finish inside the test process. Each test gets
 * a fresh object from init(), starts the launch as a main-thread task without waiting for it, and
 * then follows its progress through the delegate, the launched signal or the captured log. The
 * temporary folder is shared by all tests, so stored data carries over from one to the next.
 */
#include "App/AppDelegate.h"
#include "App/SorrelwickApp.h"
#include "Platform/Support/Async.h"
#include "Platform/Support/Logging.h"
#include "TestSupport/AppRun.h"
#include "TestSupport/AwaitTask.h"
#include "TestSupport/LogCapture.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace std::chrono_literals;

namespace {

constexpr auto appCategory = "io.quillhaven.Sorrelwick.app";

} // namespace

// The application over the live services, with its data and settings folders in a temporary
// folder of the test's own.
class TestSorrelwickApp : public QObject {
    Q_OBJECT

    QTemporaryDir m_home;
    std::unique_ptr<SorrelwickApp> m_app;

    // Returns before the launch is complete. The URLs are captured by value because the task can
    // outlive this call.
    void startLaunching(const QStringList &urls = {})
    {
        Async::onMainThread([this, urls] { return m_app->launch(urls); }, lcApp());
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Set before init() makes the first application, so that its folders resolve inside the
        // temporary one.
        qputenv("XDG_DATA_HOME", m_home.filePath(QStringLiteral("data")).toUtf8());
        qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
        // Past the first start: these runs are not about the setup guide.
        AppRun::completeOnboarding(m_home.path());
        QApplication::setOrganizationName(QStringLiteral("io.quillhaven"));
        QApplication::setApplicationName(QStringLiteral("Sorrelwick"));
    }

    void init() { m_app = std::make_unique<SorrelwickApp>(); }

    void cleanup() { m_app.reset(); }

    void finishingDuringLaunchMakesNoDelegate()
    {
        startLaunching();
        // The database is still being opened off the main thread.
        QVERIFY(!m_app->delegate());
        QVERIFY(m_app->finish(2s));
        QVERIFY(!m_app->delegate());
    }

    void finishingStopsRecording()
    {
        startLaunching();
        // The delegate is null until the launch has got far enough, so each poll checks it before
        // asking for the monitor.
        QTRY_VERIFY(m_app->delegate() && m_app->delegate()->monitor().isRunning());
        QVERIFY(m_app->finish(2s));
        QVERIFY(!m_app->delegate()->monitor().isRunning());
    }

    void urlsArrivingBeforeLaunchAreHandledAfterTheStartUrls()
    {
        LogCapture log(appCategory);
        // Connected before the launch starts, so the signal cannot be missed.
        QSignalSpy launched(m_app.get(), &SorrelwickApp::launched);
        startLaunching({QStringLiteral("sorrelwick://history")});
        // No event loop runs between the two calls, so this URL arrives while the launch is still
        // pending.
        m_app->open({QStringLiteral("sorrelwick://settings")});
        QTRY_COMPARE(launched.size(), 1);
        QStringList handled;
        for (const QString &message : log.messages()) {
            if (message.startsWith(QStringLiteral("Handling URL")))
                handled << message;
        }
        // Comparing the whole list catches a lost or repeated URL as well as a wrong order.
        QCOMPARE(handled,
            QStringList({QStringLiteral("Handling URL sorrelwick://history"),
                QStringLiteral("Handling URL sorrelwick://settings")}));
        QVERIFY(m_app->finish(2s));
    }
};

int main(int argc, char **argv)
{
    // Must precede the QApplication, which may look for the session bus while it is constructed.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    QApplication application(argc, argv);
    TestSorrelwickApp test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_sorrelwickapp.moc"
