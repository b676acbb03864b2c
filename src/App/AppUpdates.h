#pragma once

#include "Platform/FreedesktopOpener.h"
#include "Platform/Updates/SideBySideInstaller.h"
#include "Services/UpdateService.h"
#include "Updates/BrandedUserDriver.h"

#include <QQmlEngine>

class Defaults;

// The update service of the running application with what it runs on: this build's update
// settings (with the overrides stored in the user's defaults), the installer of the data folder's
// side-by-side versions, the desktop's opener for release pages and notes links, and the QML
// engine of the update windows. Made once by the application delegate.
class AppUpdates final {
public:
    explicit AppUpdates(Defaults &defaults);

    UpdateService &service() { return m_service; }
    DesktopOpener &opener() { return m_opener; }
    BrandedUserDriver &driver() { return m_driver; }

private:
    QQmlEngine m_engine;
    FreedesktopOpener m_opener;
    UpdateConfiguration m_configuration;
    InstallLayout m_layout;
    SideBySideInstaller m_installer;
    BrandedUserDriver m_driver;
    UpdateService m_service;
};
