/*
 * Finds, compares and activates windows over the connection that X11WindowConnection::shared
 * keeps; without one, the methods report no window or false. When the window manager supports
 * activation, it is asked for the active window and sent the request to change it. Otherwise the
 * input focus stands in for the active window, and activating means raising and focusing directly.
 */
#include "Platform/X11/X11WindowActivation.h"

#include "Platform/X11/X11WindowConnection.h"

namespace {

std::optional<xcb_window_t> focusedWindow(const X11ClientConnection &connection)
{
    const XcbReply<xcb_get_input_focus_reply_t> focus(xcb_get_input_focus_reply(
        connection.get(), xcb_get_input_focus(connection.get()), nullptr));
    // None, PointerRoot and the root window all mean that no particular window has the focus.
    if (!focus || focus->focus == XCB_NONE || focus->focus == XCB_INPUT_FOCUS_POINTER_ROOT
        || focus->focus == connection.root())
        return std::nullopt;
    return focus->focus;
}

std::optional<xcb_window_t> activeWindowOn(const X11ClientConnection &connection, X11Ewmh &ewmh)
{
    return ewmh.managerActivatesWindows() ? ewmh.activeWindow() : focusedWindow(connection);
}

// The server answers a request about a destroyed window with an error, which leaves the reply
// null. Costs one round trip.
bool windowExists(const X11ClientConnection &connection, xcb_window_t window)
{
    return XcbReply<xcb_get_window_attributes_reply_t>(xcb_get_window_attributes_reply(
               connection.get(), xcb_get_window_attributes(connection.get(), window), nullptr))
        != nullptr;
}

bool focusAndRaise(const X11ClientConnection &connection, xcb_window_t window)
{
    const uint32_t above = XCB_STACK_MODE_ABOVE;
    // Unchecked: an error from raising arrives as an event, which shared() drops at its next use.
    // Only the focus request below decides the result.
    xcb_configure_window(connection.get(), window, XCB_CONFIG_WINDOW_STACK_MODE, &above);
    // Fails (BadMatch) for a window that is not viewable.
    const XcbReply<xcb_generic_error_t> error(xcb_request_check(connection.get(),
        xcb_set_input_focus_checked(
            connection.get(), XCB_INPUT_FOCUS_PARENT, window, XCB_CURRENT_TIME)));
    return error == nullptr;
}

} // namespace

std::optional<WindowActivation::Handle> X11WindowActivation::activeWindow() const
{
    X11WindowConnection *kept = X11WindowConnection::shared();
    if (!kept)
        return std::nullopt;
    const X11ClientConnection &connection = kept->connection();
    X11Ewmh &ewmh = kept->ewmh();
    const std::optional<xcb_window_t> active = activeWindowOn(connection, ewmh);
    // The window manager can still name a window that has been destroyed.
    if (!active || !windowExists(connection, *active))
        return std::nullopt;
    return Handle {*active, ewmh.isOurs(*active)};
}

bool X11WindowActivation::isActive(Handle window) const
{
    X11WindowConnection *kept = X11WindowConnection::shared();
    // An empty optional equals no window, so having no active window gives false.
    return kept && activeWindowOn(kept->connection(), kept->ewmh()) == window.window;
}

bool X11WindowActivation::activate(Handle window)
{
    X11WindowConnection *kept = X11WindowConnection::shared();
    if (!kept || !windowExists(kept->connection(), window.window))
        return false;
    const X11ClientConnection &connection = kept->connection();
    X11Ewmh &ewmh = kept->ewmh();
    if (!ewmh.managerActivatesWindows())
        return focusAndRaise(connection, window.window);
    // Source indication 2 says that the request comes from a tool acting for the user, which
    // window managers honour without applying their focus-stealing prevention.
    xcb_ewmh_request_change_active_window(ewmh.get(), ewmh.screen(), window.window,
        XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER, XCB_CURRENT_TIME, XCB_NONE);
    connection.sync();
    // Means that the request was made, not that the window manager has followed it; isActive tells
    // that.
    return true;
}
