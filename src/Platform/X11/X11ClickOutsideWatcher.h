#pragma once

#include "Platform/ClickOutsideWatcher.h"

#include <QList>

#include <cstdint>
#include <memory>

class QSocketNotifier;
class X11ClientConnection;

// Clicks outside our windows from XInput2 raw button presses selected on the root window of a
// connection of our own (raw events reach every client that asks, whoever holds a grab). At each
// press of a watched button the window under the pointer is found by querying the pointer down
// to the deepest window (a window manager's frame is only the root's child); the click counts
// as outside unless that window or one of its ancestors is a window of this application.
class X11ClickOutsideWatcher final : public ClickOutsideWatcher {
    Q_OBJECT

public:
    // The buttons a click may be made with; the wheel's buttons (4 to 7) are no clicks.
    explicit X11ClickOutsideWatcher(QList<uint32_t> buttons = {1, 3}, QObject *parent = nullptr);
    ~X11ClickOutsideWatcher() override;

    bool start() override;
    void stop() override;
    bool isWatching() const override { return m_connection != nullptr; }

private:
    void readEvents();
    bool isOutside() const;

    const QList<uint32_t> m_buttons;
    std::unique_ptr<X11ClientConnection> m_connection;
    std::unique_ptr<QSocketNotifier> m_notifier;
    uint8_t m_inputOpcode = 0;
};
