/*
 * Both operations work over the shared X11WindowConnection, not Qt's own connection, and do
 * nothing when there is none. prepareToShow() writes the window's states and desktop before Qt
 * maps it; takeFocus() fetches a fresh server time and uses it for the focus request. Each ends in
 * a sync.
 */
#include "Platform/X11/X11FloatingWindow.h"

#include "Platform/X11/X11WindowConnection.h"

#include <QList>
#include <QWindow>

namespace {

constexpr uint32_t kAllDesktops = 0xFFFFFFFF;

// The server's present time: a zero-length append to a property of a window of our own comes
// back as a PropertyNotify stamped with it.
uint32_t serverTime(const X11ClientConnection &connection)
{
    xcb_connection_t *xcb = connection.get();
    const xcb_window_t probe = xcb_generate_id(xcb);
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    // The probe window is never mapped. An input-only window must have depth 0 and no border, and
    // its event mask is set at creation so that the append below is already reported.
    xcb_create_window(xcb, 0, probe, connection.root(), -1, -1, 1, 1, 0,
        XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &mask);
    xcb_change_property(
        xcb, XCB_PROP_MODE_APPEND, probe, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, nullptr);
    xcb_flush(xcb);
    uint32_t time = XCB_CURRENT_TIME;
    // Events of other types that arrive meanwhile are read and dropped. A broken connection yields
    // no event, which ends the loop and returns XCB_CURRENT_TIME.
    while (time == XCB_CURRENT_TIME) {
        const XcbReply<xcb_generic_event_t> event(xcb_wait_for_event(xcb));
        if (!event)
            break;
        if ((event->response_type & 0x7F) == XCB_PROPERTY_NOTIFY)
            time = reinterpret_cast<const xcb_property_notify_event_t *>(event.get())->time;
    }
    xcb_destroy_window(xcb, probe);
    return time;
}

QList<xcb_atom_t> wmState(X11Ewmh &ewmh, xcb_window_t window)
{
    QList<xcb_atom_t> atoms;
    xcb_ewmh_get_atoms_reply_t states;
    if (xcb_ewmh_get_wm_state_reply(
            ewmh.get(), xcb_ewmh_get_wm_state(ewmh.get(), window), &states, nullptr)) {
        // The list takes its own copy, as the wipe frees the reply's atoms. If the request fails,
        // the list stays empty.
        atoms = QList<xcb_atom_t>(states.atoms, states.atoms + states.atoms_len);
        xcb_ewmh_get_atoms_reply_wipe(&states);
    }
    return atoms;
}

// The window that carries the user time: the one _NET_WM_USER_TIME_WINDOW names (Qt makes one
// where the window manager supports it), else the window itself.
xcb_window_t userTimeWindow(
    const X11ClientConnection &connection, X11Ewmh &ewmh, xcb_window_t window)
{
    const XcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(connection.get(),
        xcb_get_property(connection.get(), 0, window, ewmh.get()->_NET_WM_USER_TIME_WINDOW,
            XCB_ATOM_WINDOW, 0, 1),
        nullptr));
    // The length is in bytes: 4 for one window, 0 when the property is absent.
    if (!reply || xcb_get_property_value_length(reply.get()) != sizeof(xcb_window_t))
        return window;
    return *static_cast<const xcb_window_t *>(xcb_get_property_value(reply.get()));
}

} // namespace

void X11FloatingWindow::prepareToShow(QWindow &window)
{
    X11WindowConnection *kept = X11WindowConnection::shared();
    if (!kept)
        return;
    const X11ClientConnection &connection = kept->connection();
    X11Ewmh &ewmh = kept->ewmh();
    // winId() creates the native window if it does not exist yet, so there is an id to set
    // properties on.
    const auto id = xcb_window_t(window.winId());
    // Setting the state replaces the whole property, so the present atoms are read and kept. A
    // window with only ABOVE ends up with ABOVE, SKIP_TASKBAR, SKIP_PAGER and STICKY; a second
    // call adds nothing.
    QList<xcb_atom_t> states = wmState(ewmh, id);
    for (const xcb_atom_t state : {ewmh.get()->_NET_WM_STATE_SKIP_TASKBAR,
             ewmh.get()->_NET_WM_STATE_SKIP_PAGER, ewmh.get()->_NET_WM_STATE_STICKY}) {
        if (!states.contains(state))
            states.append(state);
    }
    xcb_ewmh_set_wm_state(ewmh.get(), id, uint32_t(states.size()), states.data());
    xcb_ewmh_set_wm_desktop(ewmh.get(), id, kAllDesktops);
    // Qt maps the window over its own connection: these must have reached the server first.
    connection.sync();
}

void X11FloatingWindow::takeFocus(QWindow &window)
{
    X11WindowConnection *kept = X11WindowConnection::shared();
    if (!kept)
        return;
    const X11ClientConnection &connection = kept->connection();
    X11Ewmh &ewmh = kept->ewmh();
    const auto id = xcb_window_t(window.winId());
    const uint32_t now = serverTime(connection);
    // With nobody to handle an activation request, the focus is set directly. Should the window
    // vanish, the focus reverts to its parent.
    if (!ewmh.managerActivatesWindows()) {
        xcb_set_input_focus(connection.get(), XCB_INPUT_FOCUS_PARENT, id, now);
        connection.sync();
        return;
    }
    // The user time is written before the request goes out, so a manager that handles the request
    // finds both with the same time.
    xcb_ewmh_set_wm_user_time(ewmh.get(), userTimeWindow(connection, ewmh, id), now);
    xcb_ewmh_request_change_active_window(ewmh.get(), ewmh.screen(), id,
        XCB_EWMH_CLIENT_SOURCE_TYPE_NORMAL, now, ewmh.activeWindow().value_or(XCB_NONE));
    connection.sync();
}
