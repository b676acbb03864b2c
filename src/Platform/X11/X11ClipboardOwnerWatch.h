#pragma once

#include "Platform/X11/X11ClipboardHolder.h"
#include "Platform/X11/X11EventWatch.h"

#include <QObject>

#include <functional>

// Follows the owner of the CLIPBOARD selection through XFixes selection events on a connection
// of its own, read on the main thread as the server sends them: it never asks another client
// anything, so no owner can make it wait, and while nothing is copied it sleeps. Without XFixes
// it does not watch, and the owner is asked for instead.
class X11ClipboardOwnerWatch final : public QObject {
    Q_OBJECT

public:
    // onNewOwner runs once for every new owner the server announces, whoever it is; the same
    // owner taking the selection again counts as new.
    explicit X11ClipboardOwnerWatch(
        std::function<void(xcb_window_t owner)> onNewOwner, QObject *parent = nullptr);
    ~X11ClipboardOwnerWatch() override;

    // Whether every new owner is announced.
    bool isWatching() const { return m_watch.isOpen(); }
    // The current owner, asked of the server (one round trip to it, never to the owner); none
    // without an X server.
    xcb_window_t owner() const;
    // The current owner with what the session says around it (two round trips to the server).
    X11ClipboardHolder holder() const;
    // Announces every new owner the server sent before a round trip on the watching connection:
    // the changes made before something the caller has just learnt of elsewhere.
    void takePendingChanges();
    // Whether a window belongs to this process's Qt connection, which owns what it copies.
    static bool isThisProcess(xcb_window_t window);

private:
    void takeEvents();

    X11ClientConnection m_asking;
    X11EventWatch m_watch;
    std::function<void(xcb_window_t)> m_onNewOwner;
    xcb_atom_t m_clipboard = XCB_NONE;
    uint8_t m_selectionNotify = 0;
};
