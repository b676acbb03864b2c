#pragma once

#include "Platform/X11/X11ClientConnection.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// What reads of the CLIPBOARD selection keep from one read to the next: a connection of their
// own, the hidden window that conversions are delivered to, and the atoms interned on it. Made
// once and reused, so that a read costs only the round trips of its conversions. Used by one
// read at a time, on whichever thread runs it.
class X11SelectionConnection final {
public:
    X11SelectionConnection();
    ~X11SelectionConnection();
    X11SelectionConnection(const X11SelectionConnection &) = delete;
    X11SelectionConnection &operator=(const X11SelectionConnection &) = delete;

    // Whether the server can still be spoken to; a broken connection is made anew.
    bool isUsable() const;
    xcb_connection_t *get() const { return m_connection.get(); }
    xcb_window_t window() const { return m_window; }
    xcb_window_t root() const { return m_connection.root(); }
    xcb_atom_t clipboard() const { return m_clipboard; }
    xcb_atom_t incr() const { return m_incr; }
    // The property of window that conversions are written to.
    xcb_atom_t property() const { return m_property; }

    xcb_atom_t atom(const QString &name);
    // The names of atoms, in order; one round trip for those not seen before.
    QStringList atomNames(const QList<xcb_atom_t> &atoms);
    // Takes every event already sent to this connection and drops it, so that a read never sees
    // what was meant for an earlier one.
    void discardPendingEvents();

private:
    X11ClientConnection m_connection;
    xcb_window_t m_window = XCB_NONE;
    xcb_atom_t m_clipboard = XCB_NONE;
    xcb_atom_t m_incr = XCB_NONE;
    xcb_atom_t m_property = XCB_NONE;
    QHash<QString, xcb_atom_t> m_atoms;
    QHash<xcb_atom_t, QString> m_names;
};
