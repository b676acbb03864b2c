#include "Platform/X11/X11ActiveWindowWatcher.h"

#include "Platform/X11/X11Ewmh.h"
#include "Platform/X11/X11QtConnection.h"

X11ActiveWindowWatcher::X11ActiveWindowWatcher(QObject *parent)
    : ActiveWindowWatcher(parent)
    , m_activeWindow("_NET_ACTIVE_WINDOW")
{
}

X11ActiveWindowWatcher::~X11ActiveWindowWatcher() = default;

bool X11ActiveWindowWatcher::start()
{
    return m_activeWindow.open(this, [this] { readEvents(); });
}

void X11ActiveWindowWatcher::stop()
{
    m_activeWindow.close();
}

void X11ActiveWindowWatcher::readEvents()
{
    bool otherApplication = false;
    // Reading the property and its window's owner may bring more events: a window activated
    // meanwhile would go unnoticed.
    while (m_activeWindow.takeChange()) {
        // The property as it is now: of several changes only the last one counts.
        X11Ewmh ewmh(m_activeWindow.connection());
        const std::optional<xcb_window_t> active = ewmh.activeWindow();
        otherApplication
            = active && !X11QtConnection::ourWindows().contains(*active) && !ewmh.isOurs(*active);
    }
    // Once the events are read: a receiver may stop the watcher.
    if (otherApplication)
        Q_EMIT otherApplicationActivated();
}
