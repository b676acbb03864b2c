/*
 * Takes an exclusive flock without waiting when constructed and keeps the file descriptor open to
 * hold it. Moving hands the descriptor over, and closing it frees the lock.
 */
#include "Platform/Process/InstanceLock.h"

#include "Platform/Support/Logging.h"

#include <QFile>

#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

InstanceLock::InstanceLock(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    // O_CLOEXEC keeps programs started from this process from inheriting the descriptor, which
    // would hold the lock beyond its end.
    m_file = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_file < 0) {
        qCWarning(lcApp, "Cannot open the instance lock %s: %s", name.constData(),
            qUtf8Printable(qt_error_string(errno)));
        return;
    }
    if (::flock(m_file, LOCK_EX | LOCK_NB) == 0) {
        m_state = State::held;
        return;
    }
    release();
    m_state = State::heldElsewhere;
}

InstanceLock::InstanceLock(InstanceLock &&other) noexcept
    : m_file(std::exchange(other.m_file, -1))
    , m_state(std::exchange(other.m_state, State::unavailable))
{
}

InstanceLock &InstanceLock::operator=(InstanceLock &&other) noexcept
{
    if (this != &other) {
        release();
        m_file = std::exchange(other.m_file, -1);
        m_state = std::exchange(other.m_state, State::unavailable);
    }
    return *this;
}

InstanceLock::~InstanceLock()
{
    release();
}

void InstanceLock::release()
{
    // Resetting to -1 lets release() run again harmlessly, as on a moved-from object.
    if (m_file >= 0)
        ::close(std::exchange(m_file, -1));
}
