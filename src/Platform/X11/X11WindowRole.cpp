#include "Platform/X11/X11WindowRole.h"

#include <QVariant>
#include <QWindow>

namespace X11WindowRole {

void set(QWindow &window, const QByteArray &role)
{
    // Qt's xcb plugin writes WM_WINDOW_ROLE from this property each time it creates the native
    // window (the X11 test of the dialog window reads it back, so a Qt that drops it is noticed).
    window.setProperty("_q_xcb_wm_window_role", role);
}

} // namespace X11WindowRole
