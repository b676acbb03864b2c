/*
 * Opens the connection to the server DISPLAY names and picks out its default screen; m_screen
 * stays null when either fails.
 */
#include "Platform/X11/X11ClientConnection.h"

X11ClientConnection::X11ClientConnection()
    : m_connection(xcb_connect(nullptr, &m_screenNumber))
{
    if (xcb_connection_has_error(m_connection))
        return;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
    for (int skipped = 0; screens.rem > 0 && skipped < m_screenNumber; ++skipped)
        xcb_screen_next(&screens);
    if (screens.rem > 0)
        m_screen = screens.data;
}

X11ClientConnection::~X11ClientConnection()
{
    xcb_disconnect(m_connection);
}

void X11ClientConnection::sync() const
{
    // The server answers in order, so this reply comes only after earlier requests were handled;
    // its content is dropped.
    XcbReply<xcb_get_input_focus_reply_t>(
        xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
}
