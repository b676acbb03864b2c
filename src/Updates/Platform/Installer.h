#pragma once

#include "Updates/Platform/UpdateRelease.h"

#include <functional>
#include <optional>

// Installs a downloaded, verified archive. Called on the main thread; the work itself runs off
// it, and done is called on the main thread once, with the failure line or nothing once the
// release is installed. The archive stays in place until done has been called.
class Installer {
public:
    virtual ~Installer() = default;

    virtual void install(const QString &archivePath, const UpdateRelease &release,
        std::function<void(std::optional<QString> failure)> done)
        = 0;
};
