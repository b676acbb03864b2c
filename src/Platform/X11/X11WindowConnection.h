#pragma once

#include "Platform/X11/X11ClientConnection.h"
#include "Platform/X11/X11Ewmh.h"

#include <QByteArray>

// A connection of our own kept open for the short window operations made around every showing
// of a panel (reading the active window, setting a window's state, asking for the focus), with
// the EWMH atoms interned once: a connection opened and its atoms interned for each operation
// cost a showing a millisecond or more each time. What the server sends every client (keyboard
// mapping changes) and the errors of requests nobody checks are dropped at every use, so that
// nothing piles up on it. Main thread only.
class X11WindowConnection final {
public:
    // The kept connection, ready for use; made anew when the last one broke or DISPLAY names
    // another server. Nothing without an X server.
    static X11WindowConnection *shared();

    X11WindowConnection(const X11WindowConnection &) = delete;
    X11WindowConnection &operator=(const X11WindowConnection &) = delete;

    const X11ClientConnection &connection() const { return m_connection; }
    X11Ewmh &ewmh() { return m_ewmh; }

private:
    X11WindowConnection();
    bool isUsable() const;
    void dropQueuedEvents() const;

    QByteArray m_display;
    X11ClientConnection m_connection;
    X11Ewmh m_ewmh;
};
