#pragma once

#include "Services/UpdateService.h"
#include "Updates/BrandedUserDriver.h"
#include "Updates/Platform/SideBySideInstaller.h"

#include <QQmlEngine>

#include <memory>

class Defaults;
class DesktopOpener;

// The update service of the running application with what it runs on: this process's update
// settings (UpdateConfiguration::ofThisProcess), the installer of the data folder's
// side-by-side versions, and the QML engine of the update windows, made when the first one shows;
// release pages and notes links open through the delegate's desktop opener. Made once by the
// application delegate.
class AppUpdates final {
public:
    AppUpdates(Defaults &defaults, DesktopOpener &opener);

    UpdateService &service() { return m_service; }
    BrandedUserDriver &driver() { return m_driver; }

private:
    QQmlEngine &engine();

    // Declared first: it outlives the windows made in it.
    std::unique_ptr<QQmlEngine> m_engine;
    UpdateConfiguration m_configuration;
    InstallLayout m_layout;
    SideBySideInstaller m_installer;
    BrandedUserDriver m_driver;
    UpdateService m_service;
};
