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
    const std::optional<xcb_atom_t> atom
        = X11EventWatch::selectRootPropertyChanges(connection, kActiveWindow);
    if (!atom)
        return false;
    xcb_flush(connection.get());
    m_activeWindowAtom = *atom;
    return true;
}

void X11ActiveWindowWatcher::readEvents()
{
    bool otherApplication = false;
    // Reading the property and its window's owner may bring more events into xcb's queue, which
    // the socket no longer announces: a window activated meanwhile would go unnoticed.
    while (m_events.takePropertyChange(m_activeWindowAtom)) {
        // The property as it is now: of several changes only the last one counts.
        X11Ewmh ewmh(m_events.connection());
        const std::optional<xcb_window_t> active = ewmh.activeWindow();
        otherApplication
            = active && !X11QtConnection::ourWindows().contains(*active) && !ewmh.isOurs(*active);
    }
    // Once the events are read: a receiver may stop the watcher.
    if (otherApplication)
        Q_EMIT otherApplicationActivated();
}
