/*
 * Converts the CLIPBOARD selection to one target at a time and collects the bytes through a
 * property of the connection's hidden window. transfer requests the conversion, waits in nextEvent
 * for the answer, then takes the value through readProperty, or through readIncrementally when the
 * property has the INCR type. A timeout, a broken connection or a cancellation leaves nextEvent as
 * an exception. Such an exit, like an incremental value cut at its limit, sets m_isInterrupted,
 * which leftConnectionReusable reports.
 */
#include "Platform/X11/X11SelectionReader.h"

#include "Platform/X11/X11ClipboardHolder.h"

#include <poll.h>

#include <algorithm>
#include <cstring>

namespace {

// The most a target list can hold; owners offer a few dozen.
constexpr qsizetype targetListLimit = 64 * 1024;
// How much of a property one request asks for, in 32-bit units.
constexpr uint32_t propertyPiece = 1024 * 1024;

// The event's type without the bit that marks events sent by another client.
uint8_t eventType(const xcb_generic_event_t &event)
{
    // An owner answers through SendEvent, which sets the top bit: its SelectionNotify, type 31,
    // arrives as 159 and would not match unmasked.
    return event.response_type & 0x7f;
}

} // namespace

X11SelectionReader::X11SelectionReader(
    X11SelectionConnection &connection, const std::atomic_bool &cancelled)
    : m_connection(connection)
    , m_cancelled(cancelled)
{
    if (m_connection.isUsable())
        m_connection.discardPendingEvents();
}

bool X11SelectionReader::ownerIsSessionBridge()
{
    return X11ClipboardHolder::ask(m_connection.get(), m_connection.root()).isSessionBridge;
}

const QStringList &X11SelectionReader::offeredFormats()
{
    if (m_targets)
        return *m_targets;
    // Filled in before asking, so that a refusal, a timeout or a broken connection leaves an empty
    // list and the owner is not asked again.
    m_targets.emplace();
    if (!m_connection.isUsable())
        return *m_targets;
    const std::optional<Pasteboard::Data> list
        = transfer(QStringLiteral("TARGETS"), targetListLimit);
    if (!list)
        return *m_targets;
    // Rounds down to whole atoms, so that the copy below stays inside the bytes received: 10 bytes
    // give 2 atoms, and 8 bytes are copied.
    QList<xcb_atom_t> atoms(list->bytes.size() / qsizetype(sizeof(xcb_atom_t)));
    std::memcpy(atoms.data(), list->bytes.constData(), atoms.size() * sizeof(xcb_atom_t));
    *m_targets = m_connection.atomNames(atoms);
    return *m_targets;
}

std::optional<Pasteboard::Data> X11SelectionReader::transfer(const QString &target, qsizetype limit)
{
    xcb_connection_t *connection = m_connection.get();
    const xcb_window_t window = m_connection.window();
    const xcb_atom_t clipboard = m_connection.clipboard();
    // Starts before the request and is handed on to every wait, so that a slow incremental
    // transfer cannot outlast it.
    const QDeadlineTimer total(totalLimit);
    xcb_delete_property(connection, window, m_connection.property());
    xcb_convert_selection(connection, window, clipboard, m_connection.atom(target),
        m_connection.property(), XCB_CURRENT_TIME);
    // xcb_poll_for_event does not send buffered requests; without the flush the wait could run out
    // before the owner is asked.
    xcb_flush(connection);
    const Event event = nextEvent(
        [&](const xcb_generic_event_t &event) {
            // An owner writes the property before it notifies, so the PropertyNotify of an INCR
            // announcement is dropped here and not mistaken for the first piece later.
            if (eventType(event) != XCB_SELECTION_NOTIFY)
                return false;
            const auto &notify = reinterpret_cast<const xcb_selection_notify_event_t &>(event);
            return notify.requestor == window && notify.selection == clipboard;
        },
        target, total);
    const auto &notify = reinterpret_cast<const xcb_selection_notify_event_t &>(*event);
    if (notify.property == XCB_NONE)
        return std::nullopt;

    // The first piece tells an incremental transfer from a whole value: one round trip for
    // what most copies hold.
    XcbReply<xcb_get_property_reply_t> first = propertyFrom(0);
    if (!first || first->type == XCB_NONE)
        return std::nullopt;
    if (first->type == m_connection.incr()) {
        qsizetype announced = 0;
        if (xcb_get_property_value_length(first.get()) >= 4)
            announced = *static_cast<const uint32_t *>(xcb_get_property_value(first.get()));
        return readIncrementally(announced, limit, target, total);
    }
    return readProperty(std::move(first), limit);
}

XcbReply<xcb_get_property_reply_t> X11SelectionReader::propertyFrom(uint32_t offset)
{
    // Reads without deleting, since later offsets need the property to stay.
    xcb_connection_t *connection = m_connection.get();
    return XcbReply<xcb_get_property_reply_t>(xcb_get_property_reply(connection,
        xcb_get_property(connection, 0, m_connection.window(), m_connection.property(),
            XCB_GET_PROPERTY_TYPE_ANY, offset, propertyPiece),
        nullptr));
}

Pasteboard::Data X11SelectionReader::readProperty(
    XcbReply<xcb_get_property_reply_t> first, qsizetype limit)
{
    Pasteboard::Data data;
    XcbReply<xcb_get_property_reply_t> piece = std::move(first);
    // The first piece is already here, so offsets start at the second. Pieces are 4 MiB: with a
    // limit of 6 MiB, a 10 MiB value gives 4 MiB, then 2 of the next 4; bytes_after adds the last
    // 2, so size is 10 MiB while bytes holds 6.
    for (uint32_t offset = propertyPiece; piece; offset += propertyPiece) {
        const int length = xcb_get_property_value_length(piece.get());
        const qsizetype kept = std::min<qsizetype>(length, limit - data.bytes.size());
        data.bytes.append(static_cast<const char *>(xcb_get_property_value(piece.get())), kept);
        data.size += length;
        if (piece->bytes_after == 0 || data.bytes.size() >= limit) {
            data.size += piece->bytes_after;
            break;
        }
        piece = propertyFrom(offset);
    }
    xcb_delete_property(m_connection.get(), m_connection.window(), m_connection.property());
    xcb_flush(m_connection.get());
    return data;
}

// Each round waits for a new value of the property, then reads and deletes it. The server deletes
// only when a read leaves nothing behind, hence the largest length that still fits 32 bits in
// bytes. An empty piece marks the end.
Pasteboard::Data X11SelectionReader::readIncrementally(
    qsizetype announced, qsizetype limit, const QString &target, const QDeadlineTimer &total)
{
    xcb_connection_t *connection = m_connection.get();
    const xcb_window_t window = m_connection.window();
    const xcb_atom_t property = m_connection.property();
    // Deleting the INCR property asks the owner for the first piece.
    xcb_delete_property(connection, window, property);
    xcb_flush(connection);
    Pasteboard::Data data;
    data.bytes.reserve(std::min(announced, limit));
    for (;;) {
        nextEvent(
            [&](const xcb_generic_event_t &event) {
                if (eventType(event) != XCB_PROPERTY_NOTIFY)
                    return false;
                const auto &change = reinterpret_cast<const xcb_property_notify_event_t &>(event);
                return change.window == window && change.atom == property
                    && change.state == XCB_PROPERTY_NEW_VALUE;
            },
            target, total);
        // Reading with delete asks the owner for the next piece.
        const XcbReply<xcb_get_property_reply_t> piece(xcb_get_property_reply(connection,
            xcb_get_property(
                connection, 1, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, UINT32_MAX / 4),
            nullptr));
        xcb_flush(connection);
        const int length = piece ? xcb_get_property_value_length(piece.get()) : 0;
        if (length == 0)
            return data;
        // With a limit of 10, 25 announced and pieces of 8, the first round keeps 8 bytes and the
        // second 2; size is then 16, past the limit, and is raised to 25.
        const qsizetype kept = std::min<qsizetype>(length, limit - data.bytes.size());
        data.bytes.append(static_cast<const char *>(xcb_get_property_value(piece.get())), kept);
        data.size += length;
        if (data.size > limit) {
            // The rest is never asked for: the owner gives up on its own.
            m_isInterrupted = true;
            data.size = std::max(data.size, announced);
            return data;
        }
    }
}

template<typename Accept>
X11SelectionReader::Event X11SelectionReader::nextEvent(
    Accept accept, const QString &target, const QDeadlineTimer &total)
{
    xcb_connection_t *connection = m_connection.get();
    // Made anew for each awaited event, so every piece gets the full idle time; events that accept
    // refuses do not extend it.
    const QDeadlineTimer idle(idleLimit);
    for (;;) {
        // The queue is emptied before the socket is polled: waiting for a reply can already have
        // read events off the socket, and poll would not wake for those.
        while (Event event {xcb_poll_for_event(connection)}) {
            if (accept(*event))
                return event;
        }
        if (xcb_connection_has_error(connection) || idle.hasExpired() || total.hasExpired()) {
            m_isInterrupted = true;
            throw Pasteboard::OwnerTimedOut(target);
        }
        if (m_cancelled) {
            m_isInterrupted = true;
            throw Cancelled();
        }
        // Setting the flag does not wake poll, so cancelCheck bounds how long a cancellation goes
        // unnoticed.
        const qint64 wait
            = std::min({idle.remainingTime(), total.remainingTime(), qint64(cancelCheck.count())});
        pollfd socket {xcb_get_file_descriptor(connection), POLLIN, 0};
        poll(&socket, 1, int(wait));
    }
}
