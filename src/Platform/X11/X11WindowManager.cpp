#include "Platform/X11/X11WindowManager.h"

#include "Platform/X11/X11ClientConnection.h"
#include "Platform/X11/X11Ewmh.h"

#include <QStringList>

namespace X11WindowManager {

bool handsOverEveryNativeCopy()
{
    const X11ClientConnection connection;
    const std::optional<QString> name = X11Ewmh(connection).managerName();
    // mutter names itself so when it runs alone, and GNOME Shell's name when the shell runs it.
    return name
        && QStringList {QStringLiteral("Mutter"), QStringLiteral("GNOME Shell")}.contains(*name);
}

} // namespace X11WindowManager
