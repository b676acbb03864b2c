#pragma once

#include "Platform/Freedesktop/TerminalApplications.h"

#include <atomic>
#include <cstdint>

struct wl_callback;
struct wl_display;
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
// The keyboard has a compositor connection of its own: a compositor may refuse it with a
// protocol error, which ends the connection it was asked on, and the clipboard's connection must
// outlive that.
//
// Thread rule: the clipboard connection's thread connects, dispatches, types and releases; any
// thread may ask whether the compositor offers it.
class WaylandVirtualKeyboard final {
public:
    WaylandVirtualKeyboard() = default;
    WaylandVirtualKeyboard(const WaylandVirtualKeyboard &) = delete;
    WaylandVirtualKeyboard &operator=(const WaylandVirtualKeyboard &) = delete;

    ~WaylandVirtualKeyboard() { release(); }

    // Connects to the compositor with this name (nullptr: the one WAYLAND_DISPLAY names, as
    // wl_display_connect() takes it) and, as its answers come in (through
    // dispatchEvents()), makes the keyboard on the first seat and hands it its keymap, where the
    // compositor offers the manager. Made at the start rather than at the first chord: a seat
    // that had no keyboard gains one, and windows take a moment to bind it before they receive
    // keys. A connection that cannot be made is said in the log.
    void connect(const char *name);
    // Whether the compositor has yet to answer whether it takes the keyboard.
    bool isSettling() const { return m_sync != nullptr; }
    // The keyboard's own connection while it lasts, for the caller to wait on; nullptr before
    // connect() and once released.
    wl_display *display() const { return m_display; }
    // Reads and dispatches what the compositor sent on display(); on an error (a refusal comes
    // as a protocol error) says so once and releases the connection.
    void dispatchEvents();
    // Sends what is queued on display(); on an error releases it as dispatchEvents() does.
    void flush();
    // Lets go of the keyboard and its connection.
    void release();

    // Whether the keyboard is made and can type: the compositor offers it and took its keymap.
    bool isOffered() const { return m_offered; }

    // Called for the registry's globals and the answer to the last round trip.
    void globalAdded(wl_registry *registry, uint32_t name, const char *interface);
    void synced();

    // Presses and releases the chord of key on the seat's focused window and sends it; false
    // without a keyboard (the compositor offers none, refused it, or the keymap could not be
    // handed over).
    bool type(TerminalApplications::PasteKey key);

private:
    void sendKey(uint32_t key, bool pressed);
    void sendModifiers(uint32_t depressed);
    void makeKeyboard();
    void sync();
    void fail();

    wl_display *m_display = nullptr;
    wl_registry *m_registry = nullptr;
    wl_seat *m_seat = nullptr;
    zwp_virtual_keyboard_manager_v1 *m_manager = nullptr;
    zwp_virtual_keyboard_v1 *m_keyboard = nullptr;
    wl_callback *m_sync = nullptr;
    uint32_t m_time = 0;
    std::atomic_bool m_offered = false;
};
