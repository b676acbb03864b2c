#pragma once

#include "Platform/TerminalApplications.h"

#include <atomic>
#include <cstdint>

struct wl_registry;
struct wl_seat;
struct zwp_virtual_keyboard_manager_v1;
struct zwp_virtual_keyboard_v1;

// A keyboard of our own in the compositor, through its virtual-keyboard protocol
// (zwp_virtual_keyboard_manager_v1), which types the paste chord into the focused window as a
// real keyboard would. It carries a keymap of its own with only the keys of the chords, so that
// the user's layout (wherever it puts V) does not matter; the compositor hands that keymap to
// the receiving window with the keys.
//
// Thread rule: the thread that dispatches the connection's events binds, types and releases;
// any thread may ask whether the compositor offers it.
class WaylandVirtualKeyboard final {
public:
    WaylandVirtualKeyboard() = default;
    WaylandVirtualKeyboard(const WaylandVirtualKeyboard &) = delete;
    WaylandVirtualKeyboard &operator=(const WaylandVirtualKeyboard &) = delete;

    // Whether a global of this interface is the virtual-keyboard manager.
    static bool isManager(const char *interface);
    void bind(wl_registry *registry, uint32_t name);
    // Makes the keyboard on seat and hands it its keymap, once the manager is bound. Made at the
    // start rather than at the first chord: a seat that had no keyboard gains one, and windows
    // take a moment to bind it before they receive keys.
    void start(wl_seat *seat);
    // Lets go of the keyboard and the manager, before the connection ends.
    void release();

    // Whether the keyboard is made and can type: the compositor offers it and took its keymap.
    bool isOffered() const { return m_offered; }

    // Presses and releases the chord of key on the seat's focused window; false without a
    // keyboard (the compositor offers none, or the keymap could not be handed over).
    bool type(TerminalApplications::PasteKey key);

private:
    void sendKey(uint32_t key, bool pressed);
    void sendModifiers(uint32_t depressed);

    zwp_virtual_keyboard_manager_v1 *m_manager = nullptr;
    zwp_virtual_keyboard_v1 *m_keyboard = nullptr;
    uint32_t m_time = 0;
    std::atomic_bool m_offered = false;
};
