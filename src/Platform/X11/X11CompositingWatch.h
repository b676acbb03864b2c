#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

#include <xcb/xcb.h>

// Whether a compositing manager runs on the X screen Qt uses: the owner of the selection
// "_NET_WM_CM_S<screen>", followed through XFixes selection events on Qt's own connection.
// Without an X11 connection (offscreen, native Wayland) no compositing is reported.
class X11CompositingWatch final : public QObject, private QAbstractNativeEventFilter {
    Q_OBJECT

public:
    explicit X11CompositingWatch(QObject *parent = nullptr);
    ~X11CompositingWatch() override;

    bool isActive() const { return m_active; }

Q_SIGNALS:
    void activeChanged();

private:
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;
    void setActive(bool active);

    xcb_connection_t *m_connection = nullptr;
    xcb_atom_t m_selection = XCB_ATOM_NONE;
    uint8_t m_selectionNotify = 0;
    bool m_active = false;
};
