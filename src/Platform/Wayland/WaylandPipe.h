#pragma once

#include "Platform/Pasteboard.h"

#include <QByteArray>

#include <atomic>
#include <chrono>

// The two ends of a clipboard transfer over a pipe, as Wayland's data offers make them.
namespace WaylandPipe {

// Writes bytes to fd and closes it, giving up when the reader takes no more for idleLimit or
// stopping turns true. A reader that closes its end early is no error worth a signal: the
// process ignores the SIGPIPE it would raise.
void writeAll(int fd, const QByteArray &bytes, std::chrono::milliseconds idleLimit,
    const std::atomic_bool &stopping);

// Deadlines and the cancelling flag of one read.
struct ReadLimits {
    std::chrono::milliseconds idle;
    std::chrono::milliseconds total;
    const std::atomic_bool &cancelled;
};

enum class ReadEnd { complete, atLimit, timedOut, cancelled, failed };

// Reads fd up to its end, or until limit bytes are in (then one more piece shows whether more
// was offered, which size counts), or a deadline passes, or cancelled turns true, or a read
// fails (what came before it is no whole copy). Closes fd.
ReadEnd readAll(int fd, qsizetype limit, const ReadLimits &limits, Pasteboard::Data &data);

} // namespace WaylandPipe
