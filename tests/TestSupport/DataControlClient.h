/*
 * Connects to the compositor, collects the seat and the data-control manager from the registry's
 * announcements, and asks the manager for the seat's device. The caller gets plain pointers with
 * no destructor behind them, and runs the event dispatch from there on.
 */
#pragma once

#include "wlr-data-control-unstable-v1-client-protocol.h"

#include <wayland-client.h>

#include <cstdio>
#include <cstring>
#include <optional>

// The start of the tests' own native clipboard clients: a connection to the compositor that
// WAYLAND_DISPLAY names, with its seat's data-control device.
struct DataControlClient {
    wl_display *display = nullptr;
    zwlr_data_control_manager_v1 *manager = nullptr;
    zwlr_data_control_device_v1 *device = nullptr;
};

namespace DataControlClientDetail {

struct Globals {
    wl_seat *seat = nullptr;
    zwlr_data_control_manager_v1 *manager = nullptr;
};

inline void global(
    void *data, wl_registry *registry, uint32_t name, const char *interface, uint32_t)
{
    auto *globals = static_cast<Globals *>(data);
    // With several seats the first one announced is kept. Both globals are bound at version 1,
    // which a compositor offering a later version accepts as well.
    if (std::strcmp(interface, wl_seat_interface.name) == 0 && !globals->seat)
        globals->seat
            = static_cast<wl_seat *>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    else if (std::strcmp(interface, zwlr_data_control_manager_v1_interface.name) == 0)
        globals->manager = static_cast<zwlr_data_control_manager_v1 *>(
            wl_registry_bind(registry, name, &zwlr_data_control_manager_v1_interface, 1));
}

// Does nothing but has to exist: libwayland aborts when an event arrives for an empty listener
// entry.
inline void globalRemove(void *, wl_registry *, uint32_t) { }

inline const wl_registry_listener registryListener {global, globalRemove};

} // namespace DataControlClientDetail

// Connects and makes the device; says on standard error why it could not.
inline std::optional<DataControlClient> connectDataControl()
{
    using namespace DataControlClientDetail;
    wl_display *display = wl_display_connect(nullptr);
    if (!display) {
        std::fprintf(stderr, "no Wayland compositor\n");
        return std::nullopt;
    }
    Globals globals;
    wl_registry_add_listener(wl_display_get_registry(display), &registryListener, &globals);
    // The registry's events are handled during this round trip; before it both pointers in globals
    // are still null.
    wl_display_roundtrip(display);
    if (!globals.seat || !globals.manager) {
        std::fprintf(stderr, "no data-control protocol\n");
        return std::nullopt;
    }
    // The request is only queued here. Add the device's listener before dispatching again, or its
    // first events are dropped.
    return DataControlClient {display, globals.manager,
        zwlr_data_control_manager_v1_get_data_device(globals.manager, globals.seat)};
}
