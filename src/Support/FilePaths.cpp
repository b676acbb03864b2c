/*
 * Splits and shortens slash-separated paths purely as text.
 */
#include "Support/FilePaths.h"

namespace {

QStringView withoutTrailingSlashes(QStringView path)
{
    // Stopping at one character keeps "/" and "//" as the root instead of emptying them.
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    return path;
}

} // namespace

namespace FilePaths {

QString lastComponent(QStringView path)
{
    path = withoutTrailingSlashes(path);
    if (path == u"/")
        return path.toString();
    // Without a slash lastIndexOf gives -1, so the slice starts at 0 and returns the whole text.
    return path.sliced(path.lastIndexOf(u'/') + 1).toString();
}

QString deletingLastComponent(QStringView path)
{
    path = withoutTrailingSlashes(path);
    const qsizetype slash = path.lastIndexOf(u'/');
    if (slash < 0)
        return QString();
    return slash == 0 ? QStringLiteral("/") : path.first(slash).toString();
}

QString abbreviatingWithTilde(const QString &path, const QString &home)
{
    if (path == home)
        return QStringLiteral("~");
    // Requiring a slash right after the prefix keeps "/home/abc" whole when home is "/home/ab".
    if (home != u"/" && path.size() > home.size() && path.startsWith(home)
        && path.at(home.size()) == u'/')
        return u'~' + path.sliced(home.size());
    return path;
}

} // namespace FilePaths
