#pragma once

#include "Platform/Freedesktop/TerminalApplications.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

struct wl_display;

// A connection of our own to the Wayland compositor, for its data-control protocol
// (zwlr_data_control_manager_v1): it learns of every new selection of the first seat and can
// set the selection itself, as a clipboard manager does. Where the compositor offers it, the
// connection also follows which toplevel window is activated (WaylandToplevels) and activates
// one again, and types the paste chord through the compositor's virtual keyboard
// (WaylandVirtualKeyboard, on a connection of its own).
//
// A compositor fails a client that does not keep up with its events (an owner may offer
// thousands of types at once) and closes it only at its next request: so the connection follows
// each new offer with a sync, and whenever it breaks (any socket or protocol error) it says so once
// in the log and connects again, waiting longer after each failed attempt, until the compositor
// is back; only a compositor that can no longer be reached at all ends it.
//
// Thread rule: the connection lives on a thread of its own, which alone dispatches its events
// and sends its requests; the other threads hand it work and wait for the answer up to a
// deadline. A compositor that stops answering therefore delays those waits by the deadline at
// most, and the callbacks run on the connection's thread.
class WaylandClipboardConnection final {
public:
    struct Callbacks {
        // Another client set the selection (a copy, or the clipboard emptied).
        std::function<void()> selectionChanged;
        // The compositor went away (the connection broke and no new one can be made); called
        // once, and the connection does nothing from then on.
        std::function<void(const QString &reason)> lost;
    };

    enum class Start { ready, noCompositor, noDataControl, noSeat, timedOut, failed };

    // The selection as offered: serial rises with each new selection.
    struct Offer {
        quint64 serial = 0;
        QStringList mimeTypes;
    };

    struct Format {
        QString mimeType;
        QByteArray data;
    };

    explicit WaylandClipboardConnection(Callbacks callbacks);
    // Ends the connection's thread, cancelling the transfers it serves.
    ~WaylandClipboardConnection();
    WaylandClipboardConnection(const WaylandClipboardConnection &) = delete;
    WaylandClipboardConnection &operator=(const WaylandClipboardConnection &) = delete;

    // Connects to the compositor WAYLAND_DISPLAY names (now: a connection made again goes back
    // to it) and waits up to timeout until the current selection is known. Anything but ready
    // leaves the connection unusable.
    Start start(std::chrono::milliseconds timeout);
    // Why the start failed, for Start::failed: the compositor's error (a protocol error named as
    // such) or the system's.
    QString failure() const;

    // The current selection, at once (kept by the connection's thread).
    Offer currentOffer() const;
    // The app_id of the toplevel window the compositor has activated, at once (WaylandToplevels):
    // empty when it names none; none when no toplevel is activated, or the compositor does not
    // tell which one is.
    std::optional<QString> activatedAppId() const;
    // Whether the compositor tells which toplevel is activated (foreign-toplevel management), at
    // once.
    bool tellsActivatedToplevel() const;
    // The id of that toplevel, at once; none as for activatedAppId().
    std::optional<quint64> activatedToplevel() const;
    // Hands the connection's thread the activation of the toplevel with this id, and waits for
    // nothing; false at once when that toplevel has closed or the connection is gone.
    bool activateToplevel(quint64 id);
    // Whether the compositor offers a virtual keyboard (zwp_virtual_keyboard_manager_v1).
    bool offersVirtualKeyboard() const;
    // Hands the connection's thread the paste chord of key, typed into the window that has the
    // keyboard when the compositor handles it, and waits for nothing; false at once without a
    // virtual keyboard or connection.
    bool typePasteKey(TerminalApplications::PasteKey key);
    // Asks the owner of the selection with this serial to write mimeType into a new pipe; the
    // pipe's reading end, which the caller closes, or -1 when another selection has come since
    // or the connection is gone.
    int receive(quint64 serial, const QString &mimeType, std::chrono::milliseconds timeout);
    // Makes these formats the selection (or the primary selection), served by the connection
    // for as long as the compositor keeps them; whether they are still the selection once the
    // compositor has handled the request, which is what the wait for timeout is for. While the
    // connection is being made again, the formats wait for it up to timeout; past it they are
    // not written, which the log says.
    bool setSelection(QList<Format> formats, bool primary, std::chrono::milliseconds timeout);
    // Whether the selection is the last one this connection set.
    bool ownsSelection() const { return m_ownsSelection; }

    struct State;

private:
    // Runs work on the connection's thread; false when the connection is gone.
    bool post(std::function<void(State &)> work);
    void run(const std::function<void(Start)> &started);
    void runWork(State &state);
    void wake();

    Callbacks m_callbacks;
    std::unique_ptr<State> m_state;
    std::thread m_thread;
    int m_wakeFd = -1;
    mutable std::mutex m_mutex;
    std::vector<std::function<void(State &)>> m_work;
    Offer m_offer;
    bool m_isGone = false;
    std::atomic_bool m_ownsSelection = false;
    std::atomic_bool m_isReconnecting = false;
    std::atomic_bool m_stopping = false;
};
