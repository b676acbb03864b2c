#include "Platform/Session/SessionPasteboard.h"

#include "Platform/Wayland/WaylandPasteboard.h"
#include "Platform/X11/X11Pasteboard.h"

void SessionPasteboard::x11OwnerChanged()
{
    // The compositor takes the X11 selection to pass the Wayland one on (again at each X11 focus
    // change): that copy was read from Wayland, or deleted since.
    const X11ClipboardHolder holder = m_x11->holder();
    if (holder.owner == XCB_NONE || holder.isSessionBridge)
        return;
    m_lastX11CopyOwner = holder.owner;
    countDataControlChange(true);
}

void SessionPasteboard::waylandSelectionChanged()
{
    // The compositor mirrors an X11 copy only after it has heard of it, as this process did, but
    // that announcement may still wait in the other connection.
    m_x11->takePendingChanges();
    if (!m_writing && mirrorsLastX11Copy())
        return;
    countDataControlChange(false);
}

bool SessionPasteboard::mirrorsLastX11Copy() const
{
    if (!m_lastChangeFromX11)
        return false;
    // Compositors pass an X11 copy on to Wayland only while an X11 window has the focus, and
    // the X11 application keeps its selection; a native copy is made in a focused native window,
    // and the compositor takes X11 over for it as soon as an X11 window has the focus.
    const X11ClipboardHolder holder = m_x11->holder();
    return holder.x11WindowActive && !holder.isSessionBridge && holder.owner == m_lastX11CopyOwner;
}

void SessionPasteboard::countDataControlChange(bool fromX11)
{
    m_lastChangeFromX11 = fromX11;
    ++m_dataControlCount;
    if (m_changeHandler)
        m_changeHandler();
}
