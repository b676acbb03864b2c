#pragma once

#include "Platform/Interfaces/Pasteboard.h"

#include <QByteArray>

#include <atomic>
#include <chrono>

// The reading end of a clipboard transfer over a pipe, as Wayland's data offers make them
// (WaylandPipeServer writes the other end of our own).
namespace WaylandPipe {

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
