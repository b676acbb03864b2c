#include "Models/ClipItem.h"

#include <cerrno>

std::optional<QList<QUrl>> ClipItem::checkFilesForAction(
    const FileAttributesReader &readAttributes) const
{
    QList<QUrl> existing;
    for (const QString &path : fileURLs()) {
        const FileAttributesRead read = readAttributes(path);
        if (read.attributes)
            existing.append(QUrl::fromLocalFile(path));
        else if (!isNoSuchFile(read.error))
            return std::nullopt;
    }
    return existing;
}

bool ClipItem::isNoSuchFile(std::error_code error)
{
    // A path with a regular file where a folder should be (ENOTDIR) does not exist either.
    return error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory;
}
