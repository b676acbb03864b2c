#pragma once

#include <QString>

// The exclusive lock (flock) on a file that decides which process is the running instance,
// held until the object is destroyed; the kernel lets it go when the process ends, however it
// ends. Needs no application object, so a process can take it first thing.
class InstanceLock final {
public:
    enum class State {
        // This process holds the lock.
        held,
        // Another process holds it.
        heldElsewhere,
        // The lock file cannot be opened (the reason was logged): nothing can be told.
        unavailable,
    };

    // Tries once, without waiting.
    explicit InstanceLock(const QString &path);
    InstanceLock(InstanceLock &&other) noexcept;
    InstanceLock &operator=(InstanceLock &&other) noexcept;
    ~InstanceLock();

    State state() const { return m_state; }

private:
    void release();

    int m_file = -1;
    State m_state = State::unavailable;
};
