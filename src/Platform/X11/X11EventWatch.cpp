#include "Platform/X11/X11EventWatch.h"

#include <QSocketNotifier>

X11EventWatch::X11EventWatch() = default;

X11EventWatch::~X11EventWatch() = default;

bool X11EventWatch::open(const Select &select, QObject *context, std::function<void()> onEvents)
{
    if (isOpen())
        return true;
    auto connection = std::make_unique<X11ClientConnection>();
    if (!connection->isOpen() || !select(*connection))
        return false;
    m_notifier = std::make_unique<QSocketNotifier>(
        xcb_get_file_descriptor(connection->get()), QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, context, std::move(onEvents));
    m_connection = std::move(connection);
    return true;
}

void X11EventWatch::close()
{
    m_notifier.reset();
    m_connection.reset();
}

XcbReply<xcb_generic_event_t> X11EventWatch::nextEvent() const
{
    if (!m_connection)
        return nullptr;
    return XcbReply<xcb_generic_event_t>(xcb_poll_for_event(m_connection->get()));
}

bool X11EventWatch::takePropertyChange(xcb_atom_t atom) const
{
    bool changed = false;
    while (const XcbReply<xcb_generic_event_t> event = nextEvent()) {
        if ((event->response_type & 0x7F) != XCB_PROPERTY_NOTIFY)
            continue;
        const auto *notify = reinterpret_cast<const xcb_property_notify_event_t *>(event.get());
        changed = changed || notify->atom == atom;
    }
    return changed;
}

std::optional<xcb_atom_t> X11EventWatch::selectRootPropertyChanges(
    const X11ClientConnection &connection, const char *name)
{
    xcb_connection_t *xcb = connection.get();
    const XcbReply<xcb_intern_atom_reply_t> atom(xcb_intern_atom_reply(
        xcb, xcb_intern_atom(xcb, false, uint16_t(std::strlen(name)), name), nullptr));
    if (!atom)
        return std::nullopt;
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(xcb, connection.root(), XCB_CW_EVENT_MASK, &mask);
    return atom->atom;
}
