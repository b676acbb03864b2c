/*
 * Builds the data folder's paths and maps a versioned executable to the launcher that stays the
 * same across versions.
 */
#include "Platform/Freedesktop/DataFolder.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

namespace DataFolder {

QString path()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/Sorrelwick");
}

QString currentLauncher()
{
    return path() + QStringLiteral("/current/bin/sorrelwick");
}

QString launcherFor(const QString &executable)
{
    // canonicalFilePath resolves links and is empty when nothing exists at the path, which leaves
    // nothing to compare.
    const QString running = QFileInfo(executable).canonicalFilePath();
    const QString data = QFileInfo(path()).canonicalFilePath();
    if (running.isEmpty() || data.isEmpty())
        return QFileInfo(executable).absoluteFilePath();
    static const QRegularExpression version(
        QStringLiteral("^/versions/[1-9][0-9]*/bin/sorrelwick$"));
    // With data "/d", "/d/versions/12/bin/sorrelwick" leaves "/versions/12/bin/sorrelwick", which
    // matches. The added slash keeps "/d2" from counting as inside "/d".
    if (running.startsWith(data + u'/') && version.match(running.mid(data.size())).hasMatch())
        return currentLauncher();
    return QFileInfo(executable).absoluteFilePath();
}

} // namespace DataFolder
