#include "Platform/X11/X11DesktopSwitchWatcher.h"

X11DesktopSwitchWatcher::X11DesktopSwitchWatcher(QObject *parent)
    : DesktopSwitchWatcher(parent)
    , m_currentDesktop("_NET_CURRENT_DESKTOP")
{
}

X11DesktopSwitchWatcher::~X11DesktopSwitchWatcher() = default;

bool X11DesktopSwitchWatcher::start()
{
    if (isWatching())
        return true;
    // Changes are asked for before the desktop is read, so that a switch in between is not
    // missed.
    if (!m_currentDesktop.open(this, [this] { readEvents(); }))
        return false;
    m_desktop = currentDesktop();
    return true;
}

void X11DesktopSwitchWatcher::stop()
{
    m_currentDesktop.close();
}

int64_t X11DesktopSwitchWatcher::currentDesktop() const
{
    xcb_connection_t *xcb = m_currentDesktop.connection().get();
    const XcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(xcb,
        xcb_get_property(xcb, false, m_currentDesktop.connection().root(), m_currentDesktop.atom(),
            XCB_ATOM_CARDINAL, 0, 1),
        nullptr));
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4)
        return -1;
    return *static_cast<const uint32_t *>(xcb_get_property_value(reply.get()));
}

void X11DesktopSwitchWatcher::readEvents()
{
    bool switched = false;
    while (m_currentDesktop.takeChange()) {
        const int64_t desktop = currentDesktop();
        switched = switched || desktop != m_desktop;
        m_desktop = desktop;
    }
    // Once the events are read: a receiver may stop the watcher.
    if (switched)
        Q_EMIT this->switched();
}
