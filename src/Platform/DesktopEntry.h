#pragma once

#include <QString>

#include <optional>

// The freedesktop desktop entries that describe installed applications.
namespace DesktopEntry {

// The name that the entry of the application a window belongs to shows, in the default
// locale's language when the entry has a translation; none when no entry is found or it has
// no name. The entry is looked for in the applications folders of the XDG data directories,
// ids and classes compared ignoring case, in this order:
//   1. the entry whose id is the desktop id the window names (its GTK application id or the
//      desktop file KDE windows announce);
//   2. the entry whose id is the window's class;
//   3. the entry whose StartupWMClass is the window's class;
//   4. an entry with a reverse-DNS id whose last part is the window's class
//      ("org.kde.kwrite" for the class "kwrite").
std::optional<QString> nameForWindow(
    const std::optional<QString> &desktopId, const std::optional<QString> &windowClass);

} // namespace DesktopEntry
