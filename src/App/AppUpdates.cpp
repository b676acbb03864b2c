/*
 * Builds the updater and the parts it runs on as one bundle, and hands the service out through the
 * SoftwareUpdates interface. The parts depend on each other in one direction: configuration and
 * layout come first, the installer and the driver take values from them, and the service takes all
 * four.
 */
#include "App/AppUpdates.h"

#include "Updates/BrandedUserDriver.h"
#include "Updates/Platform/SideBySideInstaller.h"
#include "Updates/UpdateService.h"

#include <QQmlEngine>

#include <sys/utsname.h>

namespace {

// The machine name the release script writes into the feed's archives (uname -m).
QString machineArchitecture()
{
    // Zeroed first; if uname fails, the architecture is an empty string.
    utsname system {};
    return ::uname(&system) == 0 ? QString::fromLatin1(system.machine) : QString();
}

} // namespace

// The updater with what it runs on.
struct AppUpdates::Parts {
    Parts(Defaults &defaults, DesktopOpener &opener);

    QQmlEngine &engine();

    // Declared first: it outlives the windows made in it.
    std::unique_ptr<QQmlEngine> m_engine;
    // Members are initialised in this order, whatever the constructor's list says, so one that
    // reads another must stay below it.
    UpdateConfiguration m_configuration;
    InstallLayout m_layout;
    SideBySideInstaller m_installer;
    BrandedUserDriver m_driver;
    UpdateService m_service;
};

// The driver's engine source captures this, so a Parts object must stay at one address; AppUpdates
// keeps it on the heap.
AppUpdates::Parts::Parts(Defaults &defaults, DesktopOpener &opener)
    : m_configuration(UpdateConfiguration::ofThisProcess(defaults))
    , m_layout(InstallLayout::ofThisProcess())
    , m_installer(SideBySideInstaller::Setup {
          .dataFolder = m_layout.dataFolder, .runningBuild = m_configuration.build})
    , m_driver(BrandedUserDriver::Setup {
          .engine = QmlEngineSource([this]() -> QQmlEngine & { return engine(); }),
          .defaults = defaults,
          .opener = opener,
          .currentVersion = m_configuration.version})
    , m_service(Updater::Setup {.configuration = m_configuration,
          .layout = m_layout,
          .defaults = defaults,
          .driver = m_driver,
          .installer = m_installer,
          .opener = opener,
          .architecture = machineArchitecture()})
{
}

QQmlEngine &AppUpdates::Parts::engine()
{
    // Made on the first call and reused by later ones.
    if (!m_engine) {
        m_engine = std::make_unique<QQmlEngine>();
        m_engine->addImportPath(QStringLiteral("qrc:/"));
    }
    return *m_engine;
}

AppUpdates::AppUpdates(Defaults &defaults, DesktopOpener &opener)
    : m_parts(std::make_unique<Parts>(defaults, opener))
{
}

AppUpdates::~AppUpdates() = default;

SoftwareUpdates &AppUpdates::service()
{
    return m_parts->m_service;
}
