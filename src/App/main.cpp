#include "App/AppUrl.h"
#include "App/SorrelwickApp.h"
#include "Platform/Async.h"
#include "Platform/Logging.h"
#include "Platform/OpenFileLimit.h"
#include "Platform/SingleInstance.h"
#include "Platform/TerminationSignals.h"

#include <QApplication>
#include <QImageReader>

#include <cstdlib>

using namespace std::chrono_literals;

namespace {

// A 48-megapixel photo decodes at 4 bytes a pixel; larger declarations are still refused by the
// image sources, which check a file's declared size against this limit before decoding.
constexpr int kImageAllocationLimitMB = 512;
// How long the database's pending writes may hold up the end of the process.
constexpr auto kFinishBound = 2s;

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

} // namespace

int main(int argc, char *argv[])
{
    OpenFileLimit::raiseToHardLimit();
    QImageReader::setAllocationLimit(kImageAllocationLimitMB);
    chooseQtPlatform();
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("io.quillhaven"));
    QApplication::setApplicationName(QStringLiteral("Sorrelwick"));
    // A tray application: closing a window never ends it.
    QApplication::setQuitOnLastWindowClosed(false);
    reportMissingX11();

    SingleInstance instance;
    const QStringList urls = AppUrl::fromArguments(QApplication::arguments());
    switch (instance.claim(urls)) {
    case SingleInstance::Role::handedOff:
        return EXIT_SUCCESS;
    case SingleInstance::Role::failed:
        qCCritical(
            lcApp, "Sorrelwick is already running but did not answer; not starting another.");
        return EXIT_FAILURE;
    case SingleInstance::Role::primary:
        break;
    }

    TerminationSignals termination;
    QObject::connect(
        &termination, &TerminationSignals::received, &application, &QCoreApplication::quit);

    SorrelwickApp app;
    QObject::connect(&instance, &SingleInstance::urlsReceived, &app, &SorrelwickApp::open);
    Async::onMainThread([&app, urls] { return app.launch(urls); }, lcApp());
    const int status = QApplication::exec();

    if (!app.finish(kFinishBound)) {
        // Destroying the database would wait for the rest; an unfinished write is rolled back by
        // SQLite the next time the file is opened.
        qCWarning(lcApp, "The history database did not finish within 2 s; quitting without it.");
        std::_Exit(EXIT_FAILURE);
    }
    return status;
}
