#pragma once

#include <QAbstractNativeEventFilter>
#include <QMetaObject>
#include <QPointer>

#include <cstdint>
#include <optional>

class QWindow;

// Holds the keyboard for one window of ours from before it is mapped until it has the focus,
// so that keys typed right after the shortcut that opens it reach it and not the window the user
// came from. The grab is an active keyboard grab on the root window, made on Qt's connection so
// that its events come to Qt; while it is held, this filter hands each key event Qt reads for
// the root window to the held window, in the order they came. Once the window is active the
// grab ends (the window manager's own keys, Alt+Tab, work again); key events the server made
// before the ungrab reached it still go to the window. Main thread only.
class X11KeyboardHold final : public QAbstractNativeEventFilter {
public:
    X11KeyboardHold();
    ~X11KeyboardHold() override;
    X11KeyboardHold(const X11KeyboardHold &) = delete;
    X11KeyboardHold &operator=(const X11KeyboardHold &) = delete;

    // Takes the keyboard for window, unless it is active already; nothing without Qt's X11
    // connection or while another client holds the keyboard.
    void hold(QWindow &window);
    // Gives the keyboard back; harmless when not holding.
    void release();

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    QPointer<QWindow> m_window;
    uint32_t m_windowId = 0;
    bool m_holding = false;
    // The sequence number of the ungrab request: events of the server made before it still
    // belong to the window.
    std::optional<uint16_t> m_releasedAt;
    QMetaObject::Connection m_activeWatch;
};
