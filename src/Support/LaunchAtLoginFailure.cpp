/*
 * Fills one sentence with the autostart folder's path, asked for on each call and shortened with a
 * tilde.
 */
#include "Support/LaunchAtLoginFailure.h"

#include "Platform/Freedesktop/AutostartFolder.h"
#include "Support/FilePaths.h"

namespace LaunchAtLoginFailure {

QString text()
{
    return QStringLiteral("Could not change this. Check that you can write to %1 and try again.")
        .arg(FilePaths::abbreviatingWithTilde(AutostartFolder::path()));
}

} // namespace LaunchAtLoginFailure
