#pragma once

#include <QString>

// The user's XDG autostart folder, where a desktop entry starts an application at login:
// "autostart" inside the user's configuration folder (normally "~/.config/autostart"). Asked at
// each call, so it follows XDG_CONFIG_HOME; the file system is not touched.
namespace AutostartFolder {

QString path();

} // namespace AutostartFolder
