/*
 * Turns SIGTERM and SIGINT into a Qt signal by way of a non-blocking pipe. The constructor
 * publishes the pipe's write end in a file-wide variable before it installs the handlers, so a
 * handler finds it set; readPipe() then empties the pipe when the notifier fires. The destructor
 * puts the earlier handlers back before it closes the pipe.
 */
#include "Platform/Process/TerminationSignals.h"

#include "Platform/Support/Logging.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Read by the handler, which may touch nothing but lock-free atomics and async-signal-safe calls.
volatile std::sig_atomic_t handlerWriteEnd = -1;

void writeToPipe(int signalNumber)
{
    // write() may change errno, which the interrupted code may be about to read.
    const int savedErrno = errno;
    const auto byte = static_cast<unsigned char>(signalNumber);
    // A full pipe already holds a signal the loop has yet to read; dropping this one loses
    // nothing.
    [[maybe_unused]] const ssize_t written = ::write(handlerWriteEnd, &byte, 1);
    errno = savedErrno;
}

const char *nameOf(int signalNumber)
{
    return signalNumber == SIGTERM ? "SIGTERM" : signalNumber == SIGINT ? "SIGINT" : "a signal";
}

} // namespace

TerminationSignals::TerminationSignals(QObject *parent)
    : QObject(parent)
{
    int ends[2];
    // O_NONBLOCK keeps the handler from hanging on a full pipe and ends the loop in readPipe()
    // once the pipe is empty.
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
        qCWarning(lcApp,
            "Cannot watch for SIGTERM and SIGINT (%s): they end the application "
            "without saving pending changes",
            std::strerror(errno));
        return;
    }
    m_readEnd = ends[0];
    m_writeEnd = ends[1];
    handlerWriteEnd = m_writeEnd;
    m_notifier = std::make_unique<QSocketNotifier>(m_readEnd, QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &TerminationSignals::readPipe);

    struct sigaction action { };
    action.sa_handler = writeToPipe;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, &m_previousTerm);
    sigaction(SIGINT, &action, &m_previousInt);
}

TerminationSignals::~TerminationSignals()
{
    // Still -1 when pipe2() failed: no handler was installed, so there is none to put back.
    if (m_readEnd < 0)
        return;
    sigaction(SIGTERM, &m_previousTerm, nullptr);
    sigaction(SIGINT, &m_previousInt, nullptr);
    handlerWriteEnd = -1;
    m_notifier.reset();
    ::close(m_readEnd);
    ::close(m_writeEnd);
}

void TerminationSignals::readPipe()
{
    unsigned char byte = 0;
    while (::read(m_readEnd, &byte, 1) == 1) {
        qCInfo(lcApp, "Received %s: quitting", nameOf(byte));
        Q_EMIT received(byte);
    }
}
