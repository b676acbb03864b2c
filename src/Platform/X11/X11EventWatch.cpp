/*
 * A connection and its socket notifier are made together in open() and dropped together in
 * close(). The new connection stays local until select accepts it, so a failed open() leaves the
 * watch closed and open() can be tried again.
 */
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
    // The notifier goes first because it watches the connection's file descriptor.
    m_notifier.reset();
    m_connection.reset();
}

XcbReply<xcb_generic_event_t> X11EventWatch::nextEvent() const
{
    if (!m_connection)
        return nullptr;
    return XcbReply<xcb_generic_event_t>(xcb_poll_for_event(m_connection->get()));
}
