#pragma once

#include <QString>

// The application's data folder: "Sorrelwick" inside the user's XDG data folder (normally
// "~/.local/share/Sorrelwick"). It holds the history, its images and, in a copy that updates
// itself, the installed versions. Asked at each call, so it follows XDG_DATA_HOME; the file
// system is not touched.
namespace DataFolder {

QString path();

// In the side-by-side layout the updater keeps, the executable that always starts the installed
// version, which a relaunch after an update starts too.
QString currentLauncher();

// That executable ("<data>/current/bin/sorrelwick") when the given one is one of the versions
// ("<data>/versions/<build>/bin/sorrelwick", links resolved); else the given one.
QString launcherFor(const QString &executable);

} // namespace DataFolder
