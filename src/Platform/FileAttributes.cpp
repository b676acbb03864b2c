/*
 * Reads a path's size with lstat, so a symbolic link gives its own size, and reports a failure's
 * errno as a std::error_code.
 */
#include "Platform/FileAttributes.h"

#include <QFile>

#include <sys/stat.h>

#include <cerrno>

FileAttributesRead readFileAttributes(const QString &path)
{
    struct stat status { };
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return {std::nullopt, std::error_code(errno, std::generic_category())};
    return {FileAttributes {qint64(status.st_size)}, {}};
}
