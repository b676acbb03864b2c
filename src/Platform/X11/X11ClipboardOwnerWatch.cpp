/*
 * Follows the CLIPBOARD selection on one connection and asks about it on another. The constructor
 * interns the atom on the asking connection, then opens the watch, whose setup selects the XFixes
 * events. From there takeEvents() hands the owner in each notify event to the callback, run either
 * as events arrive or from takePendingChanges().
 */
#include "Platform/X11/X11ClipboardOwnerWatch.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xfixes.h>

namespace {

xcb_atom_t clipboardAtom(xcb_connection_t *connection)
{
    const char name[] = "CLIPBOARD";
    const XcbReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr));
    return reply ? reply->atom : XCB_NONE;
}

// The X resources of Qt's connection, whose windows own what this process copies: an id is
// the connection's base with bits of its mask set.
std::optional<std::pair<uint32_t, uint32_t>> qtResourceIds()
{
    const auto *application = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    const auto *x11
        = application ? application->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return std::nullopt;
    const xcb_setup_t *setup = xcb_get_setup(x11->connection());
    return std::pair(setup->resource_id_base, setup->resource_id_mask);
}

} // namespace

X11ClipboardOwnerWatch::X11ClipboardOwnerWatch(
    std::function<void(xcb_window_t owner)> onNewOwner, QObject *parent)
    : QObject(parent)
    , m_onNewOwner(std::move(onNewOwner))
{
    // Atoms are shared by all clients of a server, so the one interned here also serves on the
    // watching connection.
    if (m_asking.isOpen())
        m_clipboard = clipboardAtom(m_asking.get());
    if (m_clipboard == XCB_NONE)
        return;
    m_watch.open(
        [this](const X11ClientConnection &connection) {
            xcb_connection_t *watched = connection.get();
            const xcb_query_extension_reply_t *xfixes
                = xcb_get_extension_data(watched, &xcb_xfixes_id);
            // This data is cached by xcb and belongs to it, so unlike the replies it is not freed
            // here.
            if (!xfixes || !xfixes->present)
                return false;
            // The server speaks XFixes to a client only once it has said which version it knows.
            const XcbReply<xcb_xfixes_query_version_reply_t> version(
                xcb_xfixes_query_version_reply(watched,
                    xcb_xfixes_query_version(
                        watched, XCB_XFIXES_MAJOR_VERSION, XCB_XFIXES_MINOR_VERSION),
                    nullptr));
            if (!version)
                return false;
            m_selectionNotify = xfixes->first_event + XCB_XFIXES_SELECTION_NOTIFY;
            xcb_xfixes_select_selection_input(watched, connection.root(), m_clipboard,
                XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER
                    | XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY
                    | XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
            // Once this returns the selection of events is in force, so later changes of owner are
            // announced.
            connection.sync();
            return true;
        },
        this, [this] { takeEvents(); });
}

X11ClipboardOwnerWatch::~X11ClipboardOwnerWatch() = default;

xcb_window_t X11ClipboardOwnerWatch::owner() const
{
    // A set atom implies an open asking connection: the constructor interns it only then.
    if (m_clipboard == XCB_NONE)
        return XCB_NONE;
    const XcbReply<xcb_get_selection_owner_reply_t> reply(xcb_get_selection_owner_reply(
        m_asking.get(), xcb_get_selection_owner(m_asking.get(), m_clipboard), nullptr));
    return reply ? reply->owner : XCB_NONE;
}

X11ClipboardHolder X11ClipboardOwnerWatch::holder() const
{
    // root() reads through the screen pointer, which is null when the connection failed.
    return m_asking.isOpen() ? X11ClipboardHolder::ask(m_asking.get(), m_asking.root())
                             : X11ClipboardHolder {};
}

bool X11ClipboardOwnerWatch::isThisProcess(xcb_window_t window)
{
    const auto qt = qtResourceIds();
    // With base 0x1400000 and mask 0x1fffff, window 0x1400007 matches and 0x1600007 does not.
    // Where Qt has no X11 connection, no window matches.
    return qt && window != XCB_NONE && (window & ~qt->second) == qt->first;
}

void X11ClipboardOwnerWatch::takePendingChanges()
{
    if (!m_watch.isOpen())
        return;
    // Events the server sent before the reply precede it in the stream, so they have arrived when
    // the round trip ends.
    m_watch.connection().sync();
    takeEvents();
}

void X11ClipboardOwnerWatch::takeEvents()
{
    while (const XcbReply<xcb_generic_event_t> event = m_watch.nextEvent()) {
        // The top bit only marks events made with SendEvent and is no part of the event's number.
        if ((event->response_type & 0x7f) != m_selectionNotify)
            continue;
        const auto &notify = reinterpret_cast<const xcb_xfixes_selection_notify_event_t &>(*event);
        // The subtype is not looked at, so the callback also runs when the owner's window is
        // destroyed or its client closes.
        m_onNewOwner(notify.owner);
    }
}
