#include "Platform/Wayland/WaylandPipeServer.h"

#include "Platform/Support/Logging.h"

#include <QDeadlineTimer>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace {

constexpr qsizetype pieceSize = 64 * 1024;

sigset_t sigpipeOnly()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGPIPE);
    return set;
}

// A write into a pipe whose reader has gone raises SIGPIPE on the writing thread, which would
// end the process; held back on this thread, the write fails with EPIPE instead.
void holdBackSigpipe()
{
    const sigset_t sigpipe = sigpipeOnly();
    pthread_sigmask(SIG_BLOCK, &sigpipe, nullptr);
}

// Takes away the SIGPIPE held back for this thread, so that none stays pending.
void discardSigpipe()
{
    const sigset_t sigpipe = sigpipeOnly();
    const timespec none {0, 0};
    while (sigtimedwait(&sigpipe, nullptr, &none) == SIGPIPE) { }
}

} // namespace

struct WaylandPipeServer::Transfer {
    int fd = -1;
    QByteArray bytes;
    qsizetype written = 0;
    QDeadlineTimer idle;

    // Writes what the pipe takes now; true once the transfer has ended (everything written, or
    // the reader gone).
    bool writeSome()
    {
        while (written < bytes.size()) {
            const ssize_t piece = ::write(fd, bytes.constData() + written,
                size_t(std::min(pieceSize, bytes.size() - written)));
            if (piece > 0) {
                written += piece;
                idle.setRemainingTime(idleLimit);
            } else if (piece < 0 && errno == EAGAIN) {
                return false;
            } else if (piece < 0 && errno != EINTR) {
                if (errno == EPIPE)
                    discardSigpipe();
                return true;
            }
        }
        return true;
    }
};

WaylandPipeServer::WaylandPipeServer()
    : m_wakeFd(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
    , m_thread([this] { run(); })
{
}

WaylandPipeServer::~WaylandPipeServer()
{
    m_stopping = true;
    wake();
    m_thread.join();
    // Requests handed over after the thread's last look.
    for (const Request &request : m_requests)
        close(request.fd);
    if (m_wakeFd >= 0)
        close(m_wakeFd);
}

void WaylandPipeServer::serve(int fd, QByteArray bytes)
{
    {
        std::lock_guard lock(m_mutex);
        m_requests.push_back({fd, std::move(bytes)});
    }
    wake();
}

void WaylandPipeServer::wake()
{
    const uint64_t one = 1;
    if (m_wakeFd >= 0) [[maybe_unused]]
        const ssize_t written = ::write(m_wakeFd, &one, sizeof one);
}

void WaylandPipeServer::run()
{
    holdBackSigpipe();
    std::vector<Transfer> transfers;
    std::vector<pollfd> waits;
    while (admitRequests(transfers)) {
        waits.assign(1, {m_wakeFd, POLLIN, 0});
        qint64 timeout = -1;
        for (const Transfer &transfer : transfers) {
            waits.push_back({transfer.fd, POLLOUT, 0});
            const qint64 remaining = transfer.idle.remainingTime();
            timeout = timeout < 0 ? remaining : std::min(timeout, remaining);
        }
        poll(waits.data(), waits.size(), int(timeout));
        if (waits.front().revents & POLLIN) {
            uint64_t count = 0;
            [[maybe_unused]] const ssize_t drained = read(m_wakeFd, &count, sizeof count);
        }
        // The transfers that go on move to the front, in order, so waits keeps matching them.
        std::size_t kept = 0;
        for (std::size_t index = 0; index < transfers.size(); ++index) {
            Transfer &transfer = transfers[index];
            bool hasEnded = waits[index + 1].revents != 0 && transfer.writeSome();
            if (!hasEnded && transfer.idle.hasExpired()) {
                qCInfo(lcPaste,
                    "Stopped serving the clipboard to an application that took none of it for "
                    "%lld s.",
                    qlonglong(std::chrono::duration_cast<std::chrono::seconds>(idleLimit).count()));
                hasEnded = true;
            }
            if (hasEnded)
                close(transfer.fd);
            else if (kept++ != index)
                transfers[kept - 1] = std::move(transfer);
        }
        transfers.resize(kept);
        m_isCrowded = m_isCrowded && kept >= transferLimit / 2;
    }
    for (const Transfer &transfer : transfers)
        close(transfer.fd);
}

bool WaylandPipeServer::admitRequests(std::vector<Transfer> &transfers)
{
    std::vector<Request> requests;
    {
        std::lock_guard lock(m_mutex);
        if (m_stopping)
            return false;
        requests.swap(m_requests);
    }
    for (Request &request : requests) {
        fcntl(request.fd, F_SETFL, fcntl(request.fd, F_GETFL) | O_NONBLOCK);
        if (transfers.size() >= transferLimit) {
            // The reader idle the longest is the one whose deadline comes first.
            const auto idlest = std::min_element(
                transfers.begin(), transfers.end(), [](const Transfer &one, const Transfer &other) {
                    return one.idle.deadline() < other.idle.deadline();
                });
            if (!m_isCrowded)
                qCWarning(lcPaste,
                    "%zu applications are pasting at once: for each more, the one that has taken "
                    "nothing for the longest is no longer served.",
                    transferLimit);
            m_isCrowded = true;
            close(idlest->fd);
            transfers.erase(idlest);
        }
        transfers.push_back({request.fd, std::move(request.bytes), 0, QDeadlineTimer(idleLimit)});
    }
    return true;
}
