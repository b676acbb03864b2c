#include "Platform/Wayland/WaylandPipe.h"

#include "Platform/Clipboard/MimeSelectionReader.h"

#include <QDeadlineTimer>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace {

// How often a wait looks whether it should stop.
constexpr qint64 stopCheckMs = MimeSelectionReader::cancelCheck.count();
constexpr qsizetype pieceSize = 64 * 1024;

// Waits for events on fd until one of them comes or idle has passed; false when stop turned true
// or idle passed first.
bool waitFor(int fd, short events, const QDeadlineTimer &deadline, const std::atomic_bool &stop)
{
    while (!stop && !deadline.hasExpired()) {
        pollfd wait {fd, events, 0};
        if (poll(&wait, 1, int(std::min(deadline.remainingTime(), stopCheckMs))) > 0)
            return true;
    }
    return false;
}

} // namespace

WaylandPipe::ReadEnd WaylandPipe::readAll(
    int fd, qsizetype limit, const ReadLimits &limits, Pasteboard::Data &data)
{
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    const QDeadlineTimer total(limits.total);
    QDeadlineTimer idle(limits.idle);
    QByteArray piece(pieceSize, Qt::Uninitialized);
    ReadEnd end = ReadEnd::complete;
    for (;;) {
        const ssize_t length = read(fd, piece.data(), size_t(piece.size()));
        if (length == 0)
            break;
        if (length > 0) {
            data.bytes.append(
                piece.constData(), std::min<qsizetype>(length, limit - data.bytes.size()));
            data.size += length;
            if (data.size > limit) {
                end = ReadEnd::atLimit;
                break;
            }
            idle.setRemainingTime(limits.idle);
            continue;
        }
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN) {
            end = ReadEnd::failed;
            break;
        }
        const QDeadlineTimer sooner = idle.deadline() < total.deadline() ? idle : total;
        if (!waitFor(fd, POLLIN, sooner, limits.cancelled)) {
            end = limits.cancelled ? ReadEnd::cancelled : ReadEnd::timedOut;
            break;
        }
    }
    // The caller says why a read failed.
    const int readError = errno;
    close(fd);
    errno = readError;
    return end;
}
