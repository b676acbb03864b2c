/*
 * Follows one root window property on a connection of its own. open() hands selectChanges() to the
 * event watch as the setup step, which resolves the atom and asks for property events;
 * takeChange() then empties the queue and compares each event with that atom.
 */
#include "Platform/X11/X11RootPropertyWatch.h"

#include <cstring>

X11RootPropertyWatch::X11RootPropertyWatch(const char *name)
    : m_name(name)
{
}

bool X11RootPropertyWatch::open(QObject *context, std::function<void()> onEvents)
{
    return m_events.open(
        [this](const X11ClientConnection &connection) { return selectChanges(connection); },
        context, std::move(onEvents));
}

bool X11RootPropertyWatch::selectChanges(const X11ClientConnection &connection)
{
    xcb_connection_t *xcb = connection.get();
    const XcbReply<xcb_intern_atom_reply_t> atom(xcb_intern_atom_reply(
        xcb, xcb_intern_atom(xcb, false, uint16_t(std::strlen(m_name)), m_name), nullptr));
    if (!atom)
        return false;
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    // An event mask belongs to one client, so this leaves the selections of Qt's connection on the
    // root window alone.
    xcb_change_window_attributes(xcb, connection.root(), XCB_CW_EVENT_MASK, &mask);
    xcb_flush(xcb);
    m_atom = atom->atom;
    return true;
}

bool X11RootPropertyWatch::takeChange() const
{
    bool changed = false;
    // Goes on after a match, so that several changes waiting together are reported as one.
    while (const XcbReply<xcb_generic_event_t> event = m_events.nextEvent()) {
        if ((event->response_type & 0x7F) != XCB_PROPERTY_NOTIFY)
            continue;
        const auto *notify = reinterpret_cast<const xcb_property_notify_event_t *>(event.get());
        changed = changed || notify->atom == m_atom;
    }
    return changed;
}
