#include "Platform/Files/PrivateFile.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

bool writeAll(int fd, const QByteArray &data)
{
    const char *next = data.constData();
    qsizetype left = data.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, next, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return false;
        next += written;
        left -= written;
    }
    return true;
}

} // namespace

std::optional<QString> PrivateFile::write(const QString &path, const QByteArray &data)
{
    // mkostemp makes the file owner-only (0600) under a name no other file has.
    QByteArray temporary = QFile::encodeName(path) + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return qt_error_string(errno);
    bool written = writeAll(fd, data);
    int error = errno;
    // A file system may report a failed write only when the file is closed.
    if (::close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    if (written && ::rename(temporary.constData(), QFile::encodeName(path).constData()) == 0)
        return std::nullopt;
    if (written)
        error = errno;
    ::unlink(temporary.constData());
    return qt_error_string(error);
}
