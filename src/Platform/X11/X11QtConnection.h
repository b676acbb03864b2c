#pragma once

#include <QSet>

#include <xcb/xcb.h>

// What the X11 pieces need of Qt's own side of the display: the connection Qt's windows and
// events live on (grabs made there deliver their events to Qt), and the windows of this
// application. Main thread only.
namespace X11QtConnection {

// Qt's connection; nothing when Qt runs on another platform plugin.
xcb_connection_t *get();
// The root window of the connection's first screen.
xcb_window_t firstRoot(xcb_connection_t *connection);
// The native windows of this application that exist now; asking a window without one for its id
// would make one.
QSet<xcb_window_t> ourWindows();

} // namespace X11QtConnection
