#pragma once

#include "Platform/X11/X11EventWatch.h"

#include <functional>

class QObject;

// One property of the root window (those a window manager keeps there), followed through
// PropertyNotify events on a connection of our own that exists only while watching. Main thread
// only.
class X11RootPropertyWatch final {
public:
    // name: the property's name, such as "_NET_ACTIVE_WINDOW"; not copied, so a literal.
    explicit X11RootPropertyWatch(const char *name);

    // Asks for the property's changes on a fresh connection, then calls onEvents (in context)
    // whenever the server has sent something; harmless while open. False without an X server or
    // when the server has no atom for the name.
    bool open(QObject *context, std::function<void()> onEvents);
    void close() { m_events.close(); }
    bool isOpen() const { return m_events.isOpen(); }

    // Only while open.
    const X11ClientConnection &connection() const { return m_events.connection(); }
    xcb_atom_t atom() const { return m_atom; }
    // Reads every queued event; true when one of them changed the property. Reading the property
    // may bring more events into xcb's queue, which the socket no longer announces: a reader
    // takes changes until none is left.
    bool takeChange() const;

private:
    bool selectChanges(const X11ClientConnection &connection);

    const char *m_name;
    X11EventWatch m_events;
    xcb_atom_t m_atom = XCB_ATOM_NONE;
};
