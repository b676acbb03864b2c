/*
 * Each query sends one EWMH request and waits for its reply. All of them depend on the atoms the
 * constructor fetches: if that fails, m_ready stays false and they answer false or nothing without
 * touching m_ewmh. The two questions about the window manager first make sure that it is alive,
 * through supportingCheck().
 */
#include "Platform/X11/X11Ewmh.h"

#include <unistd.h>

#include <algorithm>

// m_ewmh is declared before m_ready, so it is zeroed before the initializer of m_ready fills it.
// In the opposite order the zeroing would wipe the atoms.
X11Ewmh::X11Ewmh(const X11ClientConnection &connection)
    : m_screen(connection.screenNumber())
    , m_ready(connection.isOpen()
          && xcb_ewmh_init_atoms_replies(
                 &m_ewmh, xcb_ewmh_init_atoms(connection.get(), &m_ewmh), nullptr)
              != 0)
{
}

X11Ewmh::~X11Ewmh()
{
    if (m_ready)
        xcb_ewmh_connection_wipe(&m_ewmh);
}

bool X11Ewmh::managerActivatesWindows()
{
    if (!m_ready)
        return false;
    const std::optional<xcb_window_t> check = supportingCheck(m_ewmh.screens[m_screen]->root);
    // If the root names window 5, window 5 must name 5 as well. A missing property on either gives
    // false.
    if (!check || supportingCheck(*check) != check)
        return false;
    xcb_ewmh_get_atoms_reply_t supported;
    if (!xcb_ewmh_get_supported_reply(
            &m_ewmh, xcb_ewmh_get_supported(&m_ewmh, m_screen), &supported, nullptr))
        return false;
    const xcb_atom_t *begin = supported.atoms;
    const xcb_atom_t *end = begin + supported.atoms_len;
    const bool found = std::find(begin, end, m_ewmh._NET_ACTIVE_WINDOW) != end;
    // The atoms lie inside the reply, so it is wiped only after the search.
    xcb_ewmh_get_atoms_reply_wipe(&supported);
    return found;
}

std::optional<xcb_window_t> X11Ewmh::activeWindow()
{
    xcb_window_t window = XCB_NONE;
    if (!m_ready
        || !xcb_ewmh_get_active_window_reply(
            &m_ewmh, xcb_ewmh_get_active_window(&m_ewmh, m_screen), &window, nullptr)
        || window == XCB_NONE)
        return std::nullopt;
    return window;
}

bool X11Ewmh::isOurs(xcb_window_t window)
{
    // A window without the property fails the request and counts as not ours.
    uint32_t pid = 0;
    return m_ready
        && xcb_ewmh_get_wm_pid_reply(&m_ewmh, xcb_ewmh_get_wm_pid(&m_ewmh, window), &pid, nullptr)
        && pid == uint32_t(getpid());
}

std::optional<QString> X11Ewmh::managerName()
{
    if (!m_ready)
        return std::nullopt;
    const std::optional<xcb_window_t> check = supportingCheck(m_ewmh.screens[m_screen]->root);
    xcb_ewmh_get_utf8_strings_reply_t name;
    if (!check || supportingCheck(*check) != check
        || !xcb_ewmh_get_wm_name_reply(
            &m_ewmh, xcb_ewmh_get_wm_name(&m_ewmh, *check), &name, nullptr))
        return std::nullopt;
    // The reply's text has a length and no terminating null; it is copied before the wipe frees
    // it.
    const QString text = QString::fromUtf8(name.strings, qsizetype(name.strings_len));
    xcb_ewmh_get_utf8_strings_reply_wipe(&name);
    return text;
}

std::optional<xcb_window_t> X11Ewmh::supportingCheck(xcb_window_t window)
{
    xcb_window_t check = XCB_NONE;
    if (!xcb_ewmh_get_supporting_wm_check_reply(
            &m_ewmh, xcb_ewmh_get_supporting_wm_check(&m_ewmh, window), &check, nullptr))
        return std::nullopt;
    return check;
}
