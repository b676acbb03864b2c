#pragma once

#include "Platform/Interfaces/ClickOutsideWatcher.h"
#include "Platform/X11/X11EventWatch.h"

#include <QList>

#include <cstdint>
#include <optional>

// Clicks outside our windows from XInput2 raw button presses selected on the root window of a
// connection of our own (raw events reach every client that asks, whoever holds a grab). At each
// press of a watched button the window under the pointer is found by querying the pointer down
// to the deepest window (a window manager's frame is only the root's child); the click counts
// as outside unless that window or one of its ancestors is a window of this application.
// Without a window manager, a click outside also gives the clicked top-level window the focus at
// the click's time before it is reported, as a window manager's click-to-focus would.
class X11ClickOutsideWatcher final : public ClickOutsideWatcher {
    Q_OBJECT

public:
    // The buttons a click may be made with; the wheel's buttons (4 to 7) are no clicks.
    explicit X11ClickOutsideWatcher(QList<uint32_t> buttons = {1, 3}, QObject *parent = nullptr);
    ~X11ClickOutsideWatcher() override;

    bool start() override;
    void stop() override;
    bool isWatching() const override { return m_events.isOpen(); }

private:
    struct Click {
        uint32_t topLevel;
        uint32_t time;
    };

    // Selects raw button presses on the root window; false without XInput 2.
    bool selectRawPresses(const X11ClientConnection &connection);
    void readEvents();
    // The top-level window the pointer is over (none over the bare root), or nothing when the
    // pointer is over a window of ours.
    std::optional<uint32_t> topLevelOutside() const;
    void focusClickedWindow(const Click &click) const;

    const QList<uint32_t> m_buttons;
    X11EventWatch m_events;
    uint8_t m_inputOpcode = 0;
};
