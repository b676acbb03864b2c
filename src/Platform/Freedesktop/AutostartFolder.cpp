/*
 * Builds the autostart path from Qt's generic configuration location at each call.
 */
#include "Platform/Freedesktop/AutostartFolder.h"

#include <QStandardPaths>

namespace AutostartFolder {

QString path()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/autostart");
}

} // namespace AutostartFolder
