#pragma once

#include "Platform/Keyboard/Shortcut.h"

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <cstdint>
#include <vector>

// Passive key grabs on the root window for stored combinations, in the current keyboard mapping.
//
// A combination is grabbed once per key code that types its key and once per state of NumLock
// and CapsLock, because X matches a grab's modifiers exactly and the two locks count as
// modifiers.
class X11KeyGrabs final {
public:
    struct Grab {
        xcb_keycode_t keycode;
        std::uint16_t modifiers;
        friend bool operator==(const Grab &, const Grab &) = default;
    };
    using Grabs = std::vector<Grab>;

    enum class Result { grabbed, taken, failed };

    X11KeyGrabs(xcb_connection_t *connection, xcb_window_t root);
    ~X11KeyGrabs();
    X11KeyGrabs(const X11KeyGrabs &) = delete;
    X11KeyGrabs &operator=(const X11KeyGrabs &) = delete;

    // Every grab that makes up the combination; empty when the key is not in our table or no
    // key of the keyboard types it.
    Grabs grabsFor(const Shortcut &shortcut) const;

    // Takes all of the grabs or none: when another client holds one of them, the others are
    // released again and the result is taken.
    Result grab(const Grabs &grabs);
    // Returns once the server has released them.
    void ungrab(const Grabs &grabs);

    // Whether a key press with this key code and state is one of the grabs.
    static bool matches(const Grabs &grabs, xcb_keycode_t keycode, std::uint16_t state);

    // Reads the keyboard mapping and the modifier that NumLock sets again after the server
    // announced a change.
    void refreshMapping(xcb_mapping_notify_event_t *event);

private:
    std::uint16_t readNumLockMask() const;

    xcb_connection_t *m_connection;
    xcb_window_t m_root;
    xcb_key_symbols_t *m_symbols;
    std::uint16_t m_numLockMask;
};
