/*
 * Takes a snapshot of the clipboard's owner and the window manager in two batches: first the three
 * atoms, then the owner and the two root window properties, which need those atoms. Each batch
 * sends its requests before the first reply is read, so it costs one round trip. A request that
 * fails reads as XCB_NONE, which leaves the matching field none or false.
 */
#include "Platform/X11/X11ClipboardHolder.h"

#include "Platform/X11/X11ClientConnection.h"

#include <array>
#include <cstring>
#include <string_view>

namespace {

std::array<xcb_intern_atom_cookie_t, 3> internAtoms(xcb_connection_t *connection)
{
    std::array<xcb_intern_atom_cookie_t, 3> cookies {};
    // ask() picks the atoms by position, so this order must match its indices 0, 1 and 2.
    constexpr std::array<std::string_view, 3> names
        = {"CLIPBOARD", "_NET_SUPPORTING_WM_CHECK", "_NET_ACTIVE_WINDOW"};
    for (size_t index = 0; index < names.size(); ++index)
        cookies[index]
            = xcb_intern_atom(connection, 0, uint16_t(names[index].size()), names[index].data());
    return cookies;
}

xcb_atom_t atomOf(xcb_connection_t *connection, xcb_intern_atom_cookie_t cookie)
{
    const XcbReply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr));
    return reply ? reply->atom : XCB_NONE;
}

xcb_window_t windowOf(xcb_connection_t *connection, xcb_get_property_cookie_t cookie)
{
    const XcbReply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection, cookie, nullptr));
    xcb_window_t window = XCB_NONE;
    // A property that is missing or of another type comes back with length 0, not the 4 bytes of a
    // window.
    if (reply && xcb_get_property_value_length(reply.get()) == sizeof window)
        std::memcpy(&window, xcb_get_property_value(reply.get()), sizeof window);
    return window;
}

} // namespace

X11ClipboardHolder X11ClipboardHolder::ask(xcb_connection_t *connection, xcb_window_t root)
{
    const auto atomCookies = internAtoms(connection);
    const xcb_atom_t clipboard = atomOf(connection, atomCookies[0]);
    const xcb_atom_t check = atomOf(connection, atomCookies[1]);
    const xcb_atom_t active = atomOf(connection, atomCookies[2]);
    const xcb_get_selection_owner_cookie_t ownerCookie
        = xcb_get_selection_owner(connection, clipboard);
    const xcb_get_property_cookie_t checkCookie
        = xcb_get_property(connection, 0, root, check, XCB_ATOM_WINDOW, 0, 1);
    const xcb_get_property_cookie_t activeCookie
        = xcb_get_property(connection, 0, root, active, XCB_ATOM_WINDOW, 0, 1);
    const XcbReply<xcb_get_selection_owner_reply_t> ownerReply(
        xcb_get_selection_owner_reply(connection, ownerCookie, nullptr));
    const xcb_window_t manager = windowOf(connection, checkCookie);

    X11ClipboardHolder holder;
    holder.owner = ownerReply ? ownerReply->owner : XCB_NONE;
    holder.x11WindowActive = windowOf(connection, activeCookie) != XCB_NONE;
    // The server hands each client the same range of resource ids above a base of its own.
    const uint32_t clientBits = ~xcb_get_setup(connection)->resource_id_mask;
    // With a mask of 0x1fffff, owner 0x1400003 and manager 0x1400001 both reduce to 0x1400000, so
    // one client made both. Two missing windows would also compare equal, hence the XCB_NONE
    // checks.
    holder.isSessionBridge = holder.owner != XCB_NONE && manager != XCB_NONE
        && (holder.owner & clientBits) == (manager & clientBits);
    return holder;
}
