#include "Platform/X11/X11ActiveWindowWatcher.h"

#include "Platform/X11/X11Ewmh.h"
#include "Platform/X11/X11QtConnection.h"

namespace {

constexpr char kActiveWindow[] = "_NET_ACTIVE_WINDOW";

} // namespace

X11ActiveWindowWatcher::X11ActiveWindowWatcher(QObject *parent)
    : ActiveWindowWatcher(parent)
{
}

X11ActiveWindowWatcher::~X11ActiveWindowWatcher() = default;

bool X11ActiveWindowWatcher::start()
{
    return m_events.open(
        [this](const X11ClientConnection &connection) { return selectPropertyChanges(connection); },
        this, [this] { readEvents(); });
}

void X11ActiveWindowWatcher::stop()
{
    m_events.close();
}

bool X11ActiveWindowWatcher::selectPropertyChanges(const X11ClientConnection &connection)
{
    xcb_connection_t *xcb = connection.get();
    const XcbReply<xcb_intern_atom_reply_t> atom(xcb_intern_atom_reply(
        xcb, xcb_intern_atom(xcb, false, sizeof(kActiveWindow) - 1, kActiveWindow), nullptr));
    if (!atom)
        return false;
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(xcb, connection.root(), XCB_CW_EVENT_MASK, &mask);
    xcb_flush(xcb);
    m_activeWindowAtom = atom->atom;
    return true;
}

void X11ActiveWindowWatcher::readEvents()
{
    bool changed = false;
    while (const XcbReply<xcb_generic_event_t> event = m_events.nextEvent()) {
        if ((event->response_type & 0x7F) != XCB_PROPERTY_NOTIFY)
            continue;
        const auto *notify = reinterpret_cast<const xcb_property_notify_event_t *>(event.get());
        changed = changed || notify->atom == m_activeWindowAtom;
    }
    if (!changed)
        return;
    // The property as it is now: of several changes only the last one counts.
    X11Ewmh ewmh(m_events.connection());
    const std::optional<xcb_window_t> active = ewmh.activeWindow();
    if (!active || X11QtConnection::ourWindows().contains(*active) || ewmh.isOurs(*active))
        return;
    // Once the events are read: a receiver may stop the watcher.
    Q_EMIT otherApplicationActivated();
}
