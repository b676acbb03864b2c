/*
 * Looks up Qt's X connection, its first root window and the application's native windows afresh at
 * each call.
 */
#include "Platform/X11/X11QtConnection.h"

#include <QGuiApplication>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

namespace X11QtConnection {

xcb_connection_t *get()
{
    if (!qGuiApp)
        return nullptr;
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    // Null also before the application object exists, so callers check the result before passing
    // it to firstRoot().
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t firstRoot(xcb_connection_t *connection)
{
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

QSet<xcb_window_t> ourWindows()
{
    QSet<xcb_window_t> windows;
    for (QWindow *window : QGuiApplication::allWindows()) {
        if (window->handle())
            windows.insert(xcb_window_t(window->winId()));
    }
    return windows;
}

} // namespace X11QtConnection
