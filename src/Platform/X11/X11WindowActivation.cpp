#include "Platform/X11/X11WindowActivation.h"

#include "Platform/X11/X11ClientConnection.h"

#include <xcb/xcb_ewmh.h>

#include <algorithm>
#include <optional>

namespace {

// The EWMH atoms and root-window properties as one connection sees them.
class Ewmh final {
public:
    explicit Ewmh(const X11ClientConnection &connection)
        : m_screen(connection.screenNumber())
        , m_ready(xcb_ewmh_init_atoms_replies(
                      &m_ewmh, xcb_ewmh_init_atoms(connection.get(), &m_ewmh), nullptr)
              != 0)
    {
    }
    ~Ewmh()
    {
        if (m_ready)
            xcb_ewmh_connection_wipe(&m_ewmh);
    }
    Ewmh(const Ewmh &) = delete;
    Ewmh &operator=(const Ewmh &) = delete;

    // A window manager runs and activates windows on request. Its check window must name
    // itself too: a manager that died leaves a stale property on the root window.
    bool managerActivatesWindows()
    {
        if (!m_ready)
            return false;
        const std::optional<xcb_window_t> check = supportingCheck(m_ewmh.screens[m_screen]->root);
        if (!check || supportingCheck(*check) != check)
            return false;
        xcb_ewmh_get_atoms_reply_t supported;
        if (!xcb_ewmh_get_supported_reply(
                &m_ewmh, xcb_ewmh_get_supported(&m_ewmh, m_screen), &supported, nullptr))
            return false;
        const xcb_atom_t *begin = supported.atoms;
        const xcb_atom_t *end = begin + supported.atoms_len;
        const bool found = std::find(begin, end, m_ewmh._NET_ACTIVE_WINDOW) != end;
        xcb_ewmh_get_atoms_reply_wipe(&supported);
        return found;
    }

    std::optional<xcb_window_t> activeWindow()
    {
        xcb_window_t window = XCB_NONE;
        if (!xcb_ewmh_get_active_window_reply(
                &m_ewmh, xcb_ewmh_get_active_window(&m_ewmh, m_screen), &window, nullptr)
            || window == XCB_NONE)
            return std::nullopt;
        return window;
    }

    // Source indication 2 says that the request comes from a tool acting for the user, which
    // window managers honour without applying their focus-stealing prevention.
    void requestActivation(xcb_window_t window)
    {
        xcb_ewmh_request_change_active_window(&m_ewmh, m_screen, window,
            XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER, XCB_CURRENT_TIME, XCB_NONE);
    }

private:
    std::optional<xcb_window_t> supportingCheck(xcb_window_t window)
    {
        xcb_window_t check = XCB_NONE;
        if (!xcb_ewmh_get_supporting_wm_check_reply(
                &m_ewmh, xcb_ewmh_get_supporting_wm_check(&m_ewmh, window), &check, nullptr))
            return std::nullopt;
        return check;
    }

    xcb_ewmh_connection_t m_ewmh {};
    int m_screen;
    bool m_ready;
};

std::optional<xcb_window_t> focusedWindow(const X11ClientConnection &connection)
{
    const XcbReply<xcb_get_input_focus_reply_t> focus(xcb_get_input_focus_reply(
        connection.get(), xcb_get_input_focus(connection.get()), nullptr));
    if (!focus || focus->focus == XCB_NONE || focus->focus == XCB_INPUT_FOCUS_POINTER_ROOT
        || focus->focus == connection.root())
        return std::nullopt;
    return focus->focus;
}

bool windowExists(const X11ClientConnection &connection, xcb_window_t window)
{
    return XcbReply<xcb_get_window_attributes_reply_t>(xcb_get_window_attributes_reply(
               connection.get(), xcb_get_window_attributes(connection.get(), window), nullptr))
        != nullptr;
}

bool focusAndRaise(const X11ClientConnection &connection, xcb_window_t window)
{
    const uint32_t above = XCB_STACK_MODE_ABOVE;
    xcb_configure_window(connection.get(), window, XCB_CONFIG_WINDOW_STACK_MODE, &above);
    // Fails (BadMatch) for a window that is not viewable.
    const XcbReply<xcb_generic_error_t> error(xcb_request_check(connection.get(),
        xcb_set_input_focus_checked(
            connection.get(), XCB_INPUT_FOCUS_PARENT, window, XCB_CURRENT_TIME)));
    return error == nullptr;
}

} // namespace

void X11WindowActivation::rememberActiveWindow()
{
    m_remembered = XCB_NONE;
    const X11ClientConnection connection;
    if (!connection.isOpen())
        return;
    Ewmh ewmh(connection);
    const std::optional<xcb_window_t> active
        = ewmh.managerActivatesWindows() ? ewmh.activeWindow() : focusedWindow(connection);
    m_remembered = active.value_or(XCB_NONE);
}

bool X11WindowActivation::activateRememberedWindow()
{
    if (m_remembered == XCB_NONE)
        return false;
    const X11ClientConnection connection;
    if (!connection.isOpen() || !windowExists(connection, m_remembered))
        return false;
    Ewmh ewmh(connection);
    if (!ewmh.managerActivatesWindows())
        return focusAndRaise(connection, m_remembered);
    ewmh.requestActivation(m_remembered);
    connection.sync();
    return true;
}
