#pragma once

#include <QString>

#include <optional>

// The freedesktop desktop entries that describe installed applications.
namespace DesktopEntry {

// The name that the entry "<desktopId>.desktop" in the applications folders of the XDG data
// directories shows, in the default locale's language when the entry has a translation; none
// when there is no such entry or it has no name.
std::optional<QString> localizedName(const QString &desktopId);

} // namespace DesktopEntry
