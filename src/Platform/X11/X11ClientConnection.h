#pragma once

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

// Frees what xcb hands out with malloc (replies, keycode lists).
struct XcbFree {
    void operator()(void *pointer) const { std::free(pointer); }
};

template<typename T>
using XcbReply = std::unique_ptr<T, XcbFree>;

// A connection of our own to the X server named by DISPLAY, mostly held for one operation.
//
// Qt's connection is not used: the operations here also run where Qt uses another platform
// plugin, and a short-lived connection never accumulates the events that every client receives
// (keyboard mapping changes) but nobody reads here. The ones kept, for clipboard reads
// (X11SelectionConnection) and for the window operations of every showing (X11WindowConnection),
// drop them at every use.
class X11ClientConnection final {
public:
    X11ClientConnection();
    ~X11ClientConnection();
    X11ClientConnection(const X11ClientConnection &) = delete;
    X11ClientConnection &operator=(const X11ClientConnection &) = delete;

    bool isOpen() const { return m_screen != nullptr; }
    xcb_connection_t *get() const { return m_connection; }
    int screenNumber() const { return m_screenNumber; }
    xcb_window_t root() const { return m_screen->root; }

    // Waits until the server has handled every request sent so far.
    void sync() const;

private:
    xcb_connection_t *m_connection = nullptr;
    xcb_screen_t *m_screen = nullptr;
    int m_screenNumber = 0;
};
