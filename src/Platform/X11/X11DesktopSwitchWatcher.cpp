#include "Platform/X11/X11DesktopSwitchWatcher.h"

namespace {

constexpr char kCurrentDesktop[] = "_NET_CURRENT_DESKTOP";

} // namespace

X11DesktopSwitchWatcher::X11DesktopSwitchWatcher(QObject *parent)
    : DesktopSwitchWatcher(parent)
{
}

X11DesktopSwitchWatcher::~X11DesktopSwitchWatcher() = default;

bool X11DesktopSwitchWatcher::start()
{
    return m_events.open(
        [this](const X11ClientConnection &connection) { return selectDesktopChanges(connection); },
        this, [this] { readEvents(); });
}

void X11DesktopSwitchWatcher::stop()
{
    m_events.close();
}

bool X11DesktopSwitchWatcher::selectDesktopChanges(const X11ClientConnection &connection)
{
    // Selected before the desktop is read, so that a switch in between is not missed.
    const std::optional<xcb_atom_t> atom
        = X11EventWatch::selectRootPropertyChanges(connection, kCurrentDesktop);
    if (!atom)
        return false;
    m_currentDesktop = *atom;
    m_desktop = currentDesktop(connection);
    return true;
}

int64_t X11DesktopSwitchWatcher::currentDesktop(const X11ClientConnection &connection) const
{
    xcb_connection_t *xcb = connection.get();
    const XcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(xcb,
        xcb_get_property(xcb, false, connection.root(), m_currentDesktop, XCB_ATOM_CARDINAL, 0, 1),
        nullptr));
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4)
        return -1;
    return *static_cast<const uint32_t *>(xcb_get_property_value(reply.get()));
}

void X11DesktopSwitchWatcher::readEvents()
{
    bool switched = false;
    // Reading the property may bring more events into xcb's queue, which the socket no longer
    // announces.
    while (m_events.takePropertyChange(m_currentDesktop)) {
        const int64_t desktop = currentDesktop(m_events.connection());
        switched = switched || desktop != m_desktop;
        m_desktop = desktop;
    }
    // Once the events are read: a receiver may stop the watcher.
    if (switched)
        Q_EMIT this->switched();
}
