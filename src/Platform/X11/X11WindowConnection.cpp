/*
 * Keeps one connection in a static and replaces it when it breaks or DISPLAY changes.
 */
#include "Platform/X11/X11WindowConnection.h"

#include <memory>

X11WindowConnection *X11WindowConnection::shared()
{
    static std::unique_ptr<X11WindowConnection> kept;
    if (kept) {
        // Reading what is queued also finds a server that went away.
        kept->dropQueuedEvents();
        if (!kept->isUsable())
            kept.reset();
    }
    if (!kept)
        kept.reset(new X11WindowConnection);
    // A connection that failed to open stays in kept but is not handed out; the next call finds it
    // unusable and tries again.
    return kept->m_connection.isOpen() ? kept.get() : nullptr;
}

X11WindowConnection::X11WindowConnection()
    : m_display(qgetenv("DISPLAY"))
    , m_ewmh(m_connection)
{
}

bool X11WindowConnection::isUsable() const
{
    return m_connection.isOpen() && !xcb_connection_has_error(m_connection.get())
        && qgetenv("DISPLAY") == m_display;
}

void X11WindowConnection::dropQueuedEvents() const
{
    while (XcbReply<xcb_generic_event_t> {xcb_poll_for_event(m_connection.get())}) { }
}
