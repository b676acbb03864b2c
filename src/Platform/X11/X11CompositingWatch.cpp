/*
 * The constructor finds Qt's connection and screen, interns the selection atom, asks XFixes for
 * changes of its owner and then reads the present owner. From then on the native event filter
 * turns each notification for that selection into a new state, and activeChanged goes out only
 * when the state differs. If a step before the filter's installation fails, the object stays
 * inert: m_connection is null and isActive() remains false.
 */
#include "Platform/X11/X11CompositingWatch.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xfixes.h>

#include <cstdlib>
#include <memory>

namespace {

struct Free {
    void operator()(void *pointer) const { std::free(pointer); }
};
template<typename T>
using Reply = std::unique_ptr<T, Free>;

xcb_connection_t *qtConnection()
{
    // A command-line process (QCoreApplication) has no connection.
    const auto *application = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    const auto *x11
        = application ? application->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// The screen Qt opened: the one DISPLAY names, as xcb_connect chose it.
xcb_screen_t *displayScreen(xcb_connection_t *connection, int *number)
{
    // The parser allocates the host string, so it is freed below although only the screen number
    // is wanted. ":0.1" gives screen 1, ":0" gives screen 0.
    char *host = nullptr;
    int display = 0;
    *number = 0;
    if (xcb_parse_display(nullptr, &host, &display, number) == 0)
        *number = 0;
    std::free(host);
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    // A number beyond the last screen runs the iterator out, and the result is null.
    for (int skipped = 0; screens.rem > 0 && skipped < *number; ++skipped)
        xcb_screen_next(&screens);
    return screens.rem > 0 ? screens.data : nullptr;
}

} // namespace

X11CompositingWatch::X11CompositingWatch(QObject *parent)
    : QObject(parent)
{
    xcb_connection_t *connection = qtConnection();
    if (!connection)
        return;
    // This reply is cached by xcb and belongs to it, so unlike the other replies it is not freed.
    const xcb_query_extension_reply_t *xfixes = xcb_get_extension_data(connection, &xcb_xfixes_id);
    int screenNumber = 0;
    xcb_screen_t *screen = displayScreen(connection, &screenNumber);
    if (!xfixes || !xfixes->present || !screen)
        return;

    const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(screenNumber);
    // The false lets the server create the atom if nobody has used the name yet, so a manager that
    // starts later is noticed too.
    const Reply<xcb_intern_atom_reply_t> atom(xcb_intern_atom_reply(connection,
        xcb_intern_atom(connection, false, uint16_t(name.size()), name.constData()), nullptr));
    if (!atom)
        return;
    // Set only after the last early return: the destructor takes a non-null connection as the sign
    // that the filter was installed.
    m_connection = connection;
    m_selection = atom->atom;
    // The server assigns each extension its event codes, so the code is an offset from the
    // extension's first event.
    m_selectionNotify = xfixes->first_event + XCB_XFIXES_SELECTION_NOTIFY;
    QCoreApplication::instance()->installNativeEventFilter(this);
    // Selected before the owner is read, so that a manager starting in between is not missed.
    xcb_xfixes_select_selection_input(connection, screen->root, m_selection,
        XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER
            | XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY
            | XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
    const Reply<xcb_get_selection_owner_reply_t> owner(xcb_get_selection_owner_reply(
        connection, xcb_get_selection_owner(connection, m_selection), nullptr));
    // Assigned without setActive(): nothing can be connected to the signal during construction.
    m_active = owner && owner->owner != XCB_NONE;
}

X11CompositingWatch::~X11CompositingWatch()
{
    // The application may already be gone at this point, and its filter list with it.
    if (m_connection && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool X11CompositingWatch::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    // The top bit marks events sent by another client and is no part of the type.
    if ((event->response_type & ~0x80) != m_selectionNotify)
        return false;
    const auto *notify = reinterpret_cast<const xcb_xfixes_selection_notify_event_t *>(event);
    if (notify->selection == m_selection)
        setActive(notify->owner != XCB_NONE);
    // Qt follows the same selection for its own purposes: never swallow the event.
    return false;
}

void X11CompositingWatch::setActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    Q_EMIT activeChanged();
}
