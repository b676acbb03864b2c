#pragma once

#include "Support/SoftwareUpdates.h"

#include <memory>

class Defaults;
class DesktopOpener;

// The software updates of the running application, made once by the application delegate. A
// build with SORRELWICK_SELF_UPDATE runs the updater (AppUpdates.cpp): this process's update
// settings, the installer of the data folder's side-by-side versions and the update windows;
// release pages and notes links open through the delegate's desktop opener. Any other build
// leaves updating to the package manager and says so (AppUpdates+Packaged.cpp).
class AppUpdates final {
public:
    AppUpdates(Defaults &defaults, DesktopOpener &opener);
    ~AppUpdates();

    SoftwareUpdates &service();

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};
