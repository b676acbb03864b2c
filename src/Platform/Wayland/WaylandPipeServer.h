#pragma once

#include <QByteArray>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

// Writes what this application put on the clipboard into the pipes of the applications that
// paste it, all on one thread of its own that polls every pipe at once and writes without
// blocking: a reader that takes its time, or never reads, delays no other reader.
//
// Each transfer ends once its reader has taken nothing for idleLimit; at most transferLimit are
// held at once (each holds a pipe), and one more ends the transfer idle the longest. A reader
// that closes its end early costs nothing: the thread holds back the SIGPIPE it would raise.
class WaylandPipeServer final {
public:
    static constexpr std::chrono::milliseconds idleLimit {5000};
    static constexpr std::size_t transferLimit = 64;

    WaylandPipeServer();
    // Ends every transfer, closing its pipe, and the thread.
    ~WaylandPipeServer();
    WaylandPipeServer(const WaylandPipeServer &) = delete;
    WaylandPipeServer &operator=(const WaylandPipeServer &) = delete;

    // Takes fd, writes bytes into it and closes it; returns at once.
    void serve(int fd, QByteArray bytes);

    struct Transfer;

private:
    struct Request {
        int fd;
        QByteArray bytes;
    };

    void run();
    // Takes the requests handed over; false when the server is asked to stop.
    bool admitRequests(std::vector<Transfer> &transfers);
    void wake();

    int m_wakeFd = -1;
    std::mutex m_mutex;
    std::vector<Request> m_requests;
    std::atomic_bool m_stopping = false;
    // Whether a transfer was dropped for a new one since fewer than half the limit were held: a
    // crowd is logged once, not once per reader. Touched by the thread only.
    bool m_isCrowded = false;
    std::thread m_thread;
};
