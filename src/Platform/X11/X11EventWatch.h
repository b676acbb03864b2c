#pragma once

#include "Platform/X11/X11ClientConnection.h"

#include <functional>
#include <memory>

class QObject;
class QSocketNotifier;

// The connection of our own that a watcher of X events holds only while it watches, and the
// notifier that calls the watcher back when the server has sent something. The watcher reads
// the events itself with nextEvent() until none is left: replies it waits for in between may
// bring more events into xcb's queue, which the socket no longer announces. Main thread only.
class X11EventWatch final {
public:
    // What the watcher asks of the server on a fresh connection before any event is fed to it
    // (selecting its events, reading the state they change); false when the server cannot
    // deliver them.
    using Select = std::function<bool(const X11ClientConnection &)>;

    X11EventWatch();
    ~X11EventWatch();
    X11EventWatch(const X11EventWatch &) = delete;
    X11EventWatch &operator=(const X11EventWatch &) = delete;

    // Opens the connection, runs select over it, then calls onEvents (in context) whenever the
    // server has sent something; harmless while open. False without an X server or when select
    // failed, and nothing is kept then.
    bool open(const Select &select, QObject *context, std::function<void()> onEvents);
    void close();
    bool isOpen() const { return m_connection != nullptr; }

    // Only while open.
    const X11ClientConnection &connection() const { return *m_connection; }
    // The next queued event; nothing when none is left or the watch was closed.
    XcbReply<xcb_generic_event_t> nextEvent() const;

private:
    std::unique_ptr<X11ClientConnection> m_connection;
    std::unique_ptr<QSocketNotifier> m_notifier;
};
