/*
 * Puts into words the error libwayland has kept for a display.
 */
#include "Platform/Wayland/WaylandDisplayError.h"

#include <wayland-client.h>

#include <cerrno>
#include <cstring>

QString WaylandDisplayError::describe(wl_display *display)
{
    const int error = wl_display_get_error(display);
    // Only EPROTO comes with a protocol code and an interface, and that interface may still be
    // null.
    if (error == EPROTO) {
        const wl_interface *interface = nullptr;
        const uint32_t code = wl_display_get_protocol_error(display, &interface, nullptr);
        return QStringLiteral("protocol error %1 on %2")
            .arg(code)
            .arg(QLatin1String(interface ? interface->name : "an unknown interface"));
    }
    // Zero means that no error was recorded.
    return error ? QString::fromLocal8Bit(std::strerror(error))
                 : QStringLiteral("the connection ended");
}
