/*
 * Works out the paths of the side-by-side versions, switches between them and deletes the ones no
 * longer wanted. An install fills partialFolder(), switchTo() gives that folder its final name and
 * repoints the link, and removeOldVersions() can then clear the rest. The object holds just the
 * data folder: what is installed or current is read from disk on each call.
 */
#include "Updates/Platform/VersionLayout.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// Accepts plain positive numbers: "42" gives 42, while "0", ".42.partial" and ".42.aside" give
// nothing.
std::optional<qint64> buildNamed(const QString &name)
{
    bool ok = false;
    const qint64 build = name.toLongLong(&ok);
    return ok && build > 0 ? std::optional(build) : std::nullopt;
}

// Reads errno, so it has to follow the failed call directly, before another call overwrites it.
QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace

VersionLayout::VersionLayout(QString dataFolder)
    : m_dataFolder(std::move(dataFolder))
{
}

QString VersionLayout::versionsFolder() const
{
    return m_dataFolder + QStringLiteral("/versions");
}

QString VersionLayout::partialFolder(qint64 build) const
{
    return versionsFolder() + QStringLiteral("/.%1.partial").arg(build);
}

QString VersionLayout::versionFolder(qint64 build) const
{
    return versionsFolder() + QStringLiteral("/%1").arg(build);
}

QString VersionLayout::currentLink() const
{
    return m_dataFolder + QStringLiteral("/current");
}

QString VersionLayout::currentExecutable() const
{
    return currentLink() + QStringLiteral("/bin/sorrelwick");
}

std::optional<qint64> VersionLayout::currentBuild() const
{
    // The last part of the target is the build: "versions/42" gives 42. Without a link the target
    // is empty.
    const QString target = QFileInfo(currentLink()).symLinkTarget();
    return target.isEmpty() ? std::nullopt : buildNamed(QFileInfo(target).fileName());
}

std::optional<QString> VersionLayout::switchTo(qint64 build) const
{
    const QString folder = versionFolder(build);
    if (QFileInfo::exists(folder)) {
        const QString aside = versionsFolder() + QStringLiteral("/.%1.aside").arg(build);
        QDir(aside).removeRecursively();
        if (!QDir().rename(folder, aside))
            return QStringLiteral("cannot move %1 aside").arg(folder);
    }
    if (!QDir().rename(partialFolder(build), folder))
        return QStringLiteral("cannot rename %1").arg(partialFolder(build));
    // The new link is made under a second name first, since QFile::link() does not overwrite. One
    // left by an interrupted switch would block it, so that goes beforehand.
    const QString next = currentLink() + QStringLiteral(".new");
    QFile::remove(next);
    if (!QFile::link(QStringLiteral("versions/%1").arg(build), next))
        return QStringLiteral("cannot make the link %1").arg(next);
    // rename() replaces the old link in one step: "current" always names a whole version.
    if (std::rename(
            QFile::encodeName(next).constData(), QFile::encodeName(currentLink()).constData())
        != 0)
        return systemError();
    return std::nullopt;
}

void VersionLayout::removeOldVersions(std::optional<qint64> previous, qint64 running) const
{
    const auto current = currentBuild();
    const QDir versions(versionsFolder());
    for (const QString &name :
        versions.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
        const auto build = buildNamed(name);
        // Testing build first matters: if current is empty too, an unnumbered folder would compare
        // equal to it and be kept.
        if (build && (build == current || build == previous || build == running))
            continue;
        // This may be an install still unpacking; removeLeftovers() deals with abandoned ones.
        if (name.endsWith(QLatin1String(".partial")))
            continue;
        QDir(versions.filePath(name)).removeRecursively();
    }
}

void VersionLayout::removeLeftovers() const
{
    // Run this before an install begins, or that install's partial folder is deleted too.
    const QDir versions(versionsFolder());
    for (const QString &name :
        versions.entryList({QStringLiteral(".*.partial")}, QDir::Dirs | QDir::Hidden))
        QDir(versions.filePath(name)).removeRecursively();
    const QDir updates(m_dataFolder + QStringLiteral("/updates"));
    for (const QString &name : updates.entryList(QDir::Files | QDir::Hidden | QDir::System))
        QFile::remove(updates.filePath(name));
}
