/*
 * Answers questions about one path with a single system call each, after nativePath has turned it
 * into the system's bytes. readFileAttributes uses lstat and describes a link itself, while
 * fileExists uses stat and describes its target.
 */
#include "Platform/Files/FileAttributes.h"

#include <QFile>

#include <sys/stat.h>

#include <cerrno>

std::optional<QByteArray> nativePath(const QString &path)
{
    if (path.contains(QChar(0)))
        return std::nullopt;
    return QFile::encodeName(path);
}

FileAttributesRead readFileAttributes(const QString &path)
{
    const std::optional<QByteArray> native = nativePath(path);
    if (!native)
        return {std::nullopt, std::make_error_code(std::errc::no_such_file_or_directory)};
    struct stat status { };
    if (::lstat(native->constData(), &status) != 0)
        return {std::nullopt, std::error_code(errno, std::generic_category())};
    return {FileAttributes {qint64(status.st_size), S_ISDIR(status.st_mode)}, {}};
}

bool fileExists(const QString &path)
{
    const std::optional<QByteArray> native = nativePath(path);
    struct stat status { };
    // A link whose target is gone gives false here, although readFileAttributes still succeeds on
    // it.
    return native && ::stat(native->constData(), &status) == 0;
}
