/*
 * Decides whether the running executable is one the updater manages, by comparing its link-free
 * path with the path the layout gives its build.
 */
#include "Updates/Platform/InstallKind.h"

#include "Platform/Freedesktop/DataFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

QString realPath(const QString &path)
{
    // canonicalFilePath is empty for a path that does not exist; such a path is only made absolute
    // and tidied.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(QFileInfo(path).absoluteFilePath()) : canonical;
}

bool isUnderSystemPrefix(const QString &path)
{
    return path.startsWith(QLatin1String("/usr/"))
        && !path.startsWith(QLatin1String("/usr/local/"));
}

} // namespace

InstallLayout InstallLayout::ofThisProcess()
{
    return {QCoreApplication::applicationFilePath(), DataFolder::path()};
}

InstallKind InstallLayout::kind(qint64 build, bool selfUpdateOption) const
{
    const QString executable = realPath(executablePath);
    if (!selfUpdateOption || isUnderSystemPrefix(executable))
        return InstallKind::packaged;
    // For build 57 this is versions/57/bin/sorrelwick in the data folder. Both sides are resolved,
    // so starting through a link still matches.
    const QString managed = QDir(realPath(dataFolder))
                                .filePath(QStringLiteral("versions/%1/bin/sorrelwick").arg(build));
    return executable == managed ? InstallKind::selfUpdating : InstallKind::notInstalled;
}

QString InstallLayout::executableFolder() const
{
    return QFileInfo(realPath(executablePath)).path();
}
