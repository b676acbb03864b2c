#pragma once

#include "Platform/X11/X11ClientConnection.h"

#include <xcb/xcb_keysyms.h>
#include <xcb/xtest.h>

#include <chrono>
#include <initializer_list>
#include <vector>

// Another client's keyboard: chords pressed through XTEST on a connection of its own.
class XTestKeyboard final {
public:
    XTestKeyboard()
        : m_symbols(xcb_key_symbols_alloc(m_connection.get()))
    {
    }
    ~XTestKeyboard() { xcb_key_symbols_free(m_symbols); }
    XTestKeyboard(const XTestKeyboard &) = delete;
    XTestKeyboard &operator=(const XTestKeyboard &) = delete;

    // Presses the keys in order and releases them in reverse; returns once the server has
    // taken the presses in, with the time they were sent.
    std::chrono::steady_clock::time_point press(std::initializer_list<xcb_keysym_t> chord)
    {
        std::vector<xcb_keycode_t> keys;
        for (const xcb_keysym_t keysym : chord) {
            const XcbReply<xcb_keycode_t> codes(xcb_key_symbols_get_keycode(m_symbols, keysym));
            keys.push_back(codes ? *codes : XCB_NO_SYMBOL);
        }
        const std::chrono::steady_clock::time_point sent = std::chrono::steady_clock::now();
        for (const xcb_keycode_t key : keys)
            fake(XCB_KEY_PRESS, key);
        for (auto key = keys.rbegin(); key != keys.rend(); ++key)
            fake(XCB_KEY_RELEASE, *key);
        m_connection.sync();
        return sent;
    }

private:
    void fake(uint8_t type, xcb_keycode_t key)
    {
        xcb_test_fake_input(m_connection.get(), type, key, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    }

    X11ClientConnection m_connection;
    xcb_key_symbols_t *m_symbols;
};
