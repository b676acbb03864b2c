/*
 * Grabs the keyboard on the root window for a window about to open and redirects the grabbed key
 * events to it. hold() takes the grab and watches for activation, which calls release().
 * nativeEventFilter() rewrites root key events while m_holding is set, and after that until an
 * event shows that the server had reached the ungrab, whose number m_releasedAt keeps.
 */
#include "Platform/X11/X11KeyboardHold.h"

#include "Platform/Support/Logging.h"
#include "Platform/X11/X11ClientConnection.h"
#include "Platform/X11/X11QtConnection.h"

#include <QCoreApplication>
#include <QWindow>

namespace {

// Whether the server made an event before it handled the request of sequence number request;
// the 16-bit numbers wrap.
bool madeBefore(uint16_t eventSequence, uint16_t request)
{
    // The signed difference survives the wrap: event 65535 against request 2 gives -3, so before;
    // event 2 against request 65535 gives 3, so not. This holds while the two are less than 32768
    // apart.
    return int16_t(uint16_t(eventSequence - request)) < 0;
}

} // namespace

X11KeyboardHold::X11KeyboardHold()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installNativeEventFilter(this);
}

X11KeyboardHold::~X11KeyboardHold()
{
    release();
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

void X11KeyboardHold::hold(QWindow &window)
{
    xcb_connection_t *connection = X11QtConnection::get();
    if (!connection || window.isActive())
        return;
    // With owner_events false the server reports grabbed keys relative to the root window, which
    // is how nativeEventFilter() recognises them. Waiting for the reply tells whether the grab was
    // granted.
    const XcbReply<xcb_grab_keyboard_reply_t> grab(xcb_grab_keyboard_reply(connection,
        xcb_grab_keyboard(connection, false, X11QtConnection::firstRoot(connection),
            XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC),
        nullptr));
    if (!grab || grab->status != XCB_GRAB_STATUS_SUCCESS) {
        qCInfo(lcApp,
            "Another application holds the keyboard: keys typed before the panel has "
            "the focus go where the focus is.");
        return;
    }
    QObject::disconnect(m_activeWatch);
    m_window = &window;
    m_windowId = uint32_t(window.winId());
    m_holding = true;
    m_releasedAt.reset();
    m_activeWatch = QObject::connect(&window, &QWindow::activeChanged, &window, [this] {
        if (m_window && m_window->isActive())
            release();
    });
}

void X11KeyboardHold::release()
{
    QObject::disconnect(m_activeWatch);
    if (!m_holding)
        return;
    m_holding = false;
    xcb_connection_t *connection = X11QtConnection::get();
    if (!connection)
        return;
    m_releasedAt = uint16_t(xcb_ungrab_keyboard(connection, XCB_CURRENT_TIME).sequence);
    // Without the flush the ungrab could wait in xcb's buffer while the keyboard stays grabbed.
    xcb_flush(connection);
}

bool X11KeyboardHold::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t" || (!m_holding && !m_releasedAt))
        return false;
    auto *event = static_cast<xcb_generic_event_t *>(message);
    // With the ungrab at 500, a key event numbered 499 is still redirected; the first event
    // numbered 500 or later ends the redirection.
    if (!m_holding && !madeBefore(event->sequence, *m_releasedAt)) {
        // Everything the grab took has come in.
        m_releasedAt.reset();
        return false;
    }
    const uint8_t type = event->response_type & 0x7F;
    if ((type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE) || !m_window)
        return false;
    // Key press and release events share one layout. Qt goes on with the event as changed here,
    // and delivers it to the window it names.
    auto *key = reinterpret_cast<xcb_key_press_event_t *>(event);
    if (key->event == key->root) {
        key->event = m_windowId;
        key->child = XCB_NONE;
    }
    return false;
}
