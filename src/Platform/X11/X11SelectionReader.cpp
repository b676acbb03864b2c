#include "Platform/X11/X11SelectionReader.h"

#include "Platform/UriList.h"
#include "Platform/X11/X11ClipboardFormats.h"

#include <poll.h>

#include <algorithm>
#include <cstring>

namespace {

// The most a target list can hold; owners offer a few dozen.
constexpr qsizetype targetListLimit = 64 * 1024;
// A password-manager hint holds one short word.
constexpr qsizetype hintLimit = 256;
// How much of a property one request asks for, in 32-bit units.
constexpr uint32_t propertyPiece = 1024 * 1024;
// How often a wait looks whether the read was cancelled.
constexpr std::chrono::milliseconds cancelCheck {50};

// The event's type without the bit that marks events sent by another client.
uint8_t eventType(const xcb_generic_event_t &event)
{
    return event.response_type & 0x7f;
}

} // namespace

X11SelectionReader::X11SelectionReader(const std::atomic_bool &cancelled)
    : m_cancelled(cancelled)
{
    if (!m_connection.isOpen())
        return;
    xcb_connection_t *connection = m_connection.get();
    m_window = xcb_generate_id(connection);
    const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, m_window, m_connection.root(), 0, 0, 1, 1,
        0, XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
    m_clipboard = atom(QStringLiteral("CLIPBOARD"));
    m_incr = atom(QStringLiteral("INCR"));
    m_property = atom(QStringLiteral("SORRELWICK_SELECTION"));
}

X11SelectionReader::~X11SelectionReader()
{
    if (m_window != XCB_NONE)
        xcb_destroy_window(m_connection.get(), m_window);
}

QStringList X11SelectionReader::types()
{
    QStringList types;
    const QStringList &offered = targets();
    for (const QString &format : offered) {
        const QString type = X11ClipboardFormats::typeOfFormat(format);
        if (X11ClipboardFormats::isRepresentation(format) && !types.contains(type))
            types.append(type);
    }
    const QString hint = QString::fromLatin1(X11ClipboardFormats::passwordManagerHint);
    if (offered.contains(hint)) {
        const std::optional<Pasteboard::Data> value = convert(hint, hintLimit);
        if (value && X11ClipboardFormats::marksSecret(value->bytes))
            types.append(QString::fromLatin1(PasteboardType::concealed));
    }
    return types;
}

std::optional<Pasteboard::Data> X11SelectionReader::data(const QString &type, qsizetype limit)
{
    const std::optional<QString> format = offeredFormat(X11ClipboardFormats::formatsOfType(type));
    return format ? convert(*format, limit) : std::nullopt;
}

std::optional<QString> X11SelectionReader::string(qsizetype limit)
{
    const std::optional<QString> format = offeredFormat(X11ClipboardFormats::textFormats());
    if (!format)
        return std::nullopt;
    const std::optional<Pasteboard::Data> text = convert(*format, limit);
    if (!text)
        return std::nullopt;
    return X11ClipboardFormats::decodeText(*format, text->bytes);
}

QList<QUrl> X11SelectionReader::fileURLs()
{
    const std::optional<Pasteboard::Data> list
        = data(QString::fromLatin1(PasteboardType::fileURL), fileListLimit);
    if (!list)
        return {};
    // A list cut at the limit ends in a part of a line.
    const qsizetype end
        = list->isComplete() ? list->bytes.size() : list->bytes.lastIndexOf('\n') + 1;
    return UriList::localFiles(list->bytes.first(end));
}

const QStringList &X11SelectionReader::targets()
{
    if (m_targets)
        return *m_targets;
    m_targets.emplace();
    if (!m_connection.isOpen())
        return *m_targets;
    const std::optional<Pasteboard::Data> list
        = convert(QStringLiteral("TARGETS"), targetListLimit);
    if (!list)
        return *m_targets;
    QList<xcb_atom_t> atoms(list->bytes.size() / qsizetype(sizeof(xcb_atom_t)));
    std::memcpy(atoms.data(), list->bytes.constData(), atoms.size() * sizeof(xcb_atom_t));
    *m_targets = atomNames(atoms);
    return *m_targets;
}

std::optional<QString> X11SelectionReader::offeredFormat(const QStringList &formats)
{
    const QStringList &offered = targets();
    const auto found = std::find_if(formats.cbegin(), formats.cend(),
        [&](const QString &format) { return offered.contains(format); });
    return found == formats.cend() ? std::nullopt : std::optional(*found);
}

std::optional<Pasteboard::Data> X11SelectionReader::convert(const QString &target, qsizetype limit)
{
    xcb_connection_t *connection = m_connection.get();
    const QDeadlineTimer total(totalLimit);
    xcb_delete_property(connection, m_window, m_property);
    xcb_convert_selection(
        connection, m_window, m_clipboard, atom(target), m_property, XCB_CURRENT_TIME);
    xcb_flush(connection);
    const Event event = nextEvent(
        [&](const xcb_generic_event_t &event) {
            if (eventType(event) != XCB_SELECTION_NOTIFY)
                return false;
            const auto &notify = reinterpret_cast<const xcb_selection_notify_event_t &>(event);
            return notify.requestor == m_window && notify.selection == m_clipboard;
        },
        target, total);
    const auto &notify = reinterpret_cast<const xcb_selection_notify_event_t &>(*event);
    if (notify.property == XCB_NONE)
        return std::nullopt;

    const XcbReply<xcb_get_property_reply_t> header(xcb_get_property_reply(connection,
        xcb_get_property(connection, 0, m_window, m_property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1),
        nullptr));
    if (!header || header->type == XCB_NONE)
        return std::nullopt;
    if (header->type == m_incr) {
        qsizetype announced = 0;
        if (xcb_get_property_value_length(header.get()) >= 4)
            announced = *static_cast<const uint32_t *>(xcb_get_property_value(header.get()));
        return readIncrementally(announced, limit, target, total);
    }
    return readProperty(limit);
}

Pasteboard::Data X11SelectionReader::readProperty(qsizetype limit)
{
    xcb_connection_t *connection = m_connection.get();
    Pasteboard::Data data;
    for (uint32_t offset = 0;; offset += propertyPiece) {
        const XcbReply<xcb_get_property_reply_t> piece(xcb_get_property_reply(connection,
            xcb_get_property(connection, 0, m_window, m_property, XCB_GET_PROPERTY_TYPE_ANY, offset,
                propertyPiece),
            nullptr));
        if (!piece)
            break;
        const int length = xcb_get_property_value_length(piece.get());
        const qsizetype kept = std::min<qsizetype>(length, limit - data.bytes.size());
        data.bytes.append(static_cast<const char *>(xcb_get_property_value(piece.get())), kept);
        data.size += length;
        if (piece->bytes_after == 0 || data.bytes.size() >= limit) {
            data.size += piece->bytes_after;
            break;
        }
    }
    xcb_delete_property(connection, m_window, m_property);
    xcb_flush(connection);
    return data;
}

Pasteboard::Data X11SelectionReader::readIncrementally(
    qsizetype announced, qsizetype limit, const QString &target, const QDeadlineTimer &total)
{
    xcb_connection_t *connection = m_connection.get();
    // Deleting the INCR property asks the owner for the first piece.
    xcb_delete_property(connection, m_window, m_property);
    xcb_flush(connection);
    Pasteboard::Data data;
    data.bytes.reserve(std::min(announced, limit));
    for (;;) {
        nextEvent(
            [&](const xcb_generic_event_t &event) {
                if (eventType(event) != XCB_PROPERTY_NOTIFY)
                    return false;
                const auto &change = reinterpret_cast<const xcb_property_notify_event_t &>(event);
                return change.window == m_window && change.atom == m_property
                    && change.state == XCB_PROPERTY_NEW_VALUE;
            },
            target, total);
        // Reading with delete asks the owner for the next piece.
        const XcbReply<xcb_get_property_reply_t> piece(xcb_get_property_reply(connection,
            xcb_get_property(
                connection, 1, m_window, m_property, XCB_GET_PROPERTY_TYPE_ANY, 0, UINT32_MAX / 4),
            nullptr));
        xcb_flush(connection);
        const int length = piece ? xcb_get_property_value_length(piece.get()) : 0;
        if (length == 0)
            return data;
        const qsizetype kept = std::min<qsizetype>(length, limit - data.bytes.size());
        data.bytes.append(static_cast<const char *>(xcb_get_property_value(piece.get())), kept);
        data.size += length;
        if (data.size > limit) {
            // The rest is never asked for: the owner gives up on its own.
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
    const QDeadlineTimer idle(idleLimit);
    for (;;) {
        while (Event event {xcb_poll_for_event(connection)}) {
            if (accept(*event))
                return event;
        }
        if (xcb_connection_has_error(connection) || idle.hasExpired() || total.hasExpired())
            throw Pasteboard::OwnerTimedOut(target);
        if (m_cancelled)
            throw Cancelled();
        const qint64 wait
            = std::min({idle.remainingTime(), total.remainingTime(), qint64(cancelCheck.count())});
        pollfd socket {xcb_get_file_descriptor(connection), POLLIN, 0};
        poll(&socket, 1, int(wait));
    }
}

xcb_atom_t X11SelectionReader::atom(const QString &name)
{
    const auto known = m_atoms.constFind(name);
    if (known != m_atoms.cend())
        return *known;
    const QByteArray bytes = name.toUtf8();
    const XcbReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(m_connection.get(),
        xcb_intern_atom(m_connection.get(), 0, uint16_t(bytes.size()), bytes.constData()),
        nullptr));
    const xcb_atom_t atom = reply ? reply->atom : XCB_NONE;
    m_atoms.insert(name, atom);
    return atom;
}

QStringList X11SelectionReader::atomNames(const QList<xcb_atom_t> &atoms)
{
    xcb_connection_t *connection = m_connection.get();
    QList<xcb_get_atom_name_cookie_t> cookies;
    for (const xcb_atom_t atom : atoms)
        cookies.append(xcb_get_atom_name(connection, atom));
    QStringList names;
    for (qsizetype index = 0; index < cookies.size(); ++index) {
        const XcbReply<xcb_get_atom_name_reply_t> reply(
            xcb_get_atom_name_reply(connection, cookies.at(index), nullptr));
        if (!reply)
            continue;
        const QString name = QString::fromUtf8(
            xcb_get_atom_name_name(reply.get()), xcb_get_atom_name_name_length(reply.get()));
        m_atoms.insert(name, atoms.at(index));
        names.append(name);
    }
    return names;
}
