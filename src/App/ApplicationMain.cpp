#include "App/ApplicationMain.h"

#include "App/AppUrl.h"
#include "App/SorrelwickApp.h"
#include "Platform/Freedesktop/DataFolder.h"
#include "Platform/Process/OpenFileLimit.h"
#include "Platform/Process/SingleInstance.h"
#include "Platform/Process/TerminationSignals.h"
#include "Platform/Support/Async.h"
#include "Platform/Support/Logging.h"
#include "Platform/Support/MemoryPages.h"
#include "Services/ClipDatabase.h"

#include <QApplication>
#include <QImageReader>
#include <QThread>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <unistd.h>

using namespace std::chrono_literals;

namespace {

// A 48-megapixel photo decodes at 4 bytes a pixel; larger declarations are still refused by the
// image sources, which check a file's declared size against this limit before decoding.
constexpr int kImageAllocationLimitMB = 512;
// How long the database's pending writes may hold up the end of the process.
constexpr auto kFinishBound = 2s;

struct Outcome {
    int status = EXIT_SUCCESS;
    // The executable to start in this process once everything is released.
    std::optional<std::string> relaunch;
};

// The application works on X11 (under Wayland through XWayland). Without any reachable X display
// Qt falls back to the offscreen platform, so that the application starts and says what it
// cannot do instead of aborting.
void chooseQtPlatform()
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb;offscreen");
}

void reportMissingX11()
{
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        return;
    qCWarning(lcApp,
        "No X11 display (Qt platform \"%s\"): Sorrelwick runs without its tray icon and global "
        "shortcut and records no copies.",
        qUtf8Printable(QGuiApplication::platformName()));
}

// Ends the process without its exit handlers, which would wait for or tear down what is still
// running.
[[noreturn]] void quitAtOnce(const char *reason, bool relaunches)
{
    qCWarning(lcApp, "%s", reason);
    if (relaunches)
        qCWarning(lcApp, "Not starting the new version now; it runs at the next start.");
    std::_Exit(EXIT_FAILURE);
}

// Everything Qt owns lives in this scope, so that it has all been released when it returns.
Outcome runApplication(int argc, char *argv[], const ApplicationMain::Process &process)
{
    ApplicationMain::prepareProcess();
    chooseQtPlatform();
    // Only the process that holds the instance lock touches the history, and it starts opening
    // it (the history's first read included) on the database's thread before making the
    // application object, which takes about as long.
    InstanceLock lock(SingleInstance::lockPath());
    std::optional<ClipDatabase::Opening> opening;
    if (lock.state() == InstanceLock::State::held) {
        // Qt takes the first thread that asks for its thread data as the main thread: this one
        // asks before the database's thread starts.
        QThread::currentThread();
        opening = ClipDatabase::startOpening();
    }
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("io.quillhaven"));
    QApplication::setApplicationName(QStringLiteral("Sorrelwick"));
    // A tray application: closing a window never ends it.
    QApplication::setQuitOnLastWindowClosed(false);
    reportMissingX11();

    SingleInstance instance;
    const QStringList urls = AppUrl::fromArguments(QApplication::arguments());
    switch (instance.claim(urls, std::move(lock))) {
    case SingleInstance::Role::handedOff:
        return {};
    case SingleInstance::Role::failed:
        qCCritical(
            lcApp, "Sorrelwick is already running but did not answer; not starting another.");
        return {EXIT_FAILURE, std::nullopt};
    case SingleInstance::Role::primary:
        break;
    }

    TerminationSignals termination;
    QObject::connect(
        &termination, &TerminationSignals::received, &application, &QCoreApplication::quit);

    SorrelwickApp app(std::move(opening));
    bool relaunches = false;
    QObject::connect(&instance, &SingleInstance::urlsReceived, &app, &SorrelwickApp::open);
    QObject::connect(&app, &SorrelwickApp::relaunchRequested, &application, [&relaunches] {
        relaunches = true;
        QCoreApplication::quit();
    });
    if (process.launched)
        QObject::connect(
            &app, &SorrelwickApp::launched, &app, [&app, &process] { process.launched(app); });
    Async::onMainThread([&app, urls] { return app.launch(urls); }, lcApp());
    const int status = QApplication::exec();

    // Destroying the database would wait for the rest; an unfinished write is rolled back by
    // SQLite the next time the file is opened.
    if (!app.finish(kFinishBound))
        quitAtOnce(
            "The history database did not finish within 2 s; quitting without it.", relaunches);
    // Work still running on a background thread, such as the window texture's blur when quitting
    // comes early, would otherwise crash in the libraries' teardown at exit.
    if (!Async::finishBackgroundWork(kFinishBound))
        quitAtOnce("Background work did not finish within 2 s; quitting without it.", relaunches);
    return {status,
        relaunches ? std::optional(DataFolder::currentLauncher().toStdString()) : std::nullopt};
}

} // namespace

namespace ApplicationMain {

Process live()
{
    return {.exec = ::execv, .launched = {}};
}

void prepareProcess()
{
    OpenFileLimit::raiseToHardLimit();
    MemoryPages::returnLargeBlocksWhenFreed();
    MemoryPages::shareHeapsAmongThreads();
    QImageReader::setAllocationLimit(kImageAllocationLimitMB);
}

int run(int argc, char *argv[], const Process &process)
{
    const Outcome outcome = runApplication(argc, argv, process);
    if (!outcome.relaunch)
        return outcome.status;
    qCInfo(lcApp, "Starting the new version: %s", outcome.relaunch->c_str());
    // The URLs of this start have been handled; the new version starts without them.
    char *const arguments[] = {const_cast<char *>(outcome.relaunch->c_str()), nullptr};
    process.exec(outcome.relaunch->c_str(), arguments);
    const int failure = errno;
    qCWarning(lcApp, "Could not start the new version (%s); it runs at the next start.",
        std::strerror(failure));
    return outcome.status;
}

} // namespace ApplicationMain
