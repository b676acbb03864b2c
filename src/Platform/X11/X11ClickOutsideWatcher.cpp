#include "Platform/X11/X11ClickOutsideWatcher.h"

#include "Platform/Support/Logging.h"
#include "Platform/X11/X11Ewmh.h"
#include "Platform/X11/X11QtConnection.h"

#include <xcb/xinput.h>

namespace {

xcb_window_t deepestWindowUnderPointer(const X11ClientConnection &connection)
{
    xcb_window_t window = connection.root();
    for (;;) {
        const XcbReply<xcb_query_pointer_reply_t> pointer(xcb_query_pointer_reply(
            connection.get(), xcb_query_pointer(connection.get(), window), nullptr));
        if (!pointer || !pointer->same_screen || pointer->child == XCB_NONE)
            return window;
        window = pointer->child;
    }
}

xcb_window_t parentOf(const X11ClientConnection &connection, xcb_window_t window)
{
    const XcbReply<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(connection.get(), xcb_query_tree(connection.get(), window), nullptr));
    return tree ? tree->parent : XCB_NONE;
}

} // namespace

X11ClickOutsideWatcher::X11ClickOutsideWatcher(QList<uint32_t> buttons, QObject *parent)
    : ClickOutsideWatcher(parent)
    , m_buttons(std::move(buttons))
{
}

X11ClickOutsideWatcher::~X11ClickOutsideWatcher() = default;

bool X11ClickOutsideWatcher::start()
{
    return m_events.open(
        [this](const X11ClientConnection &connection) { return selectRawPresses(connection); },
        this, [this] { readEvents(); });
}

void X11ClickOutsideWatcher::stop()
{
    m_events.close();
}

bool X11ClickOutsideWatcher::selectRawPresses(const X11ClientConnection &connection)
{
    xcb_connection_t *xcb = connection.get();
    const xcb_query_extension_reply_t *input = xcb_get_extension_data(xcb, &xcb_input_id);
    // Raw events reach a client whatever grab is active from XInput 2.1 on.
    const XcbReply<xcb_input_xi_query_version_reply_t> version(
        xcb_input_xi_query_version_reply(xcb, xcb_input_xi_query_version(xcb, 2, 2), nullptr));
    if (!input || !input->present || !version || version->major_version < 2) {
        qCWarning(lcApp, "The X server has no XInput 2: clicks elsewhere cannot close panels.");
        return false;
    }
    struct {
        xcb_input_event_mask_t head;
        uint32_t bits;
    } mask {{XCB_INPUT_DEVICE_ALL_MASTER, 1}, XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS};
    xcb_input_xi_select_events(xcb, connection.root(), 1, &mask.head);
    xcb_flush(xcb);
    m_inputOpcode = input->major_opcode;
    return true;
}

void X11ClickOutsideWatcher::readEvents()
{
    std::optional<Click> outside;
    // The replies of the pointer queries below may bring more events into xcb's queue.
    while (const XcbReply<xcb_generic_event_t> event = m_events.nextEvent()) {
        if ((event->response_type & 0x7F) != XCB_GE_GENERIC)
            continue;
        const auto *generic = reinterpret_cast<const xcb_ge_generic_event_t *>(event.get());
        if (generic->extension != m_inputOpcode
            || generic->event_type != XCB_INPUT_RAW_BUTTON_PRESS)
            continue;
        const auto *press = reinterpret_cast<const xcb_input_raw_button_press_event_t *>(generic);
        if (!m_buttons.contains(press->detail))
            continue;
        if (const std::optional<uint32_t> topLevel = topLevelOutside())
            outside = Click {*topLevel, press->time};
    }
    if (!outside)
        return;
    focusClickedWindow(*outside);
    // Once the events are read: a receiver may stop the watcher.
    Q_EMIT clickedOutside();
}

std::optional<uint32_t> X11ClickOutsideWatcher::topLevelOutside() const
{
    const QSet<xcb_window_t> ours = X11QtConnection::ourWindows();
    xcb_window_t topLevel = XCB_NONE;
    const X11ClientConnection &connection = m_events.connection();
    for (xcb_window_t window = deepestWindowUnderPointer(connection);
         window != XCB_NONE && window != connection.root(); window = parentOf(connection, window)) {
        if (ours.contains(window))
            return std::nullopt;
        topLevel = window;
    }
    return topLevel;
}

void X11ClickOutsideWatcher::focusClickedWindow(const Click &click) const
{
    // A window manager focuses what was clicked itself. Without one the clicked client asks for
    // the focus stamped with the click's time, and when our panel, holding the focus, is unmapped
    // after that request was made but before it arrived, the server's revert of the focus comes
    // later than the click and the client's request is dropped. Handing the focus over at the
    // click's time before anything of ours is unmapped leaves nothing to revert.
    const X11ClientConnection &connection = m_events.connection();
    if (click.topLevel == XCB_NONE || X11Ewmh(connection).managerActivatesWindows())
        return;
    xcb_set_input_focus(connection.get(), XCB_INPUT_FOCUS_PARENT, click.topLevel, click.time);
    // Qt unmaps the panel over its own connection: the focus must have moved first.
    connection.sync();
}
