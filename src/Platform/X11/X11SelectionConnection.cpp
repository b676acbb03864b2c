/*
 * Keeps what selection transfers need on one X connection: a hidden window to receive data, the
 * atoms used for it, and a cache of atoms and names in both directions. The constructor sets up
 * window and atoms only when the connection opened, so isUsable() has to be asked before anything
 * else. Between transfers, discardPendingEvents() empties the event queue.
 */
#include "Platform/X11/X11SelectionConnection.h"

#include <optional>

X11SelectionConnection::X11SelectionConnection()
{
    if (!m_connection.isOpen())
        return;
    xcb_connection_t *connection = m_connection.get();
    m_window = xcb_generate_id(connection);
    const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    // Never mapped: the window only carries properties. Its property events tell when an owner has
    // written data, which transfers in pieces (INCR) depend on.
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, m_window, m_connection.root(), 0, 0, 1, 1,
        0, XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
    m_clipboard = atom(QStringLiteral("CLIPBOARD"));
    m_incr = atom(QStringLiteral("INCR"));
    m_property = atom(QStringLiteral("SORRELWICK_SELECTION"));
}

X11SelectionConnection::~X11SelectionConnection()
{
    if (m_window != XCB_NONE)
        xcb_destroy_window(m_connection.get(), m_window);
}

bool X11SelectionConnection::isUsable() const
{
    // A connection that opened can still break later, so the error state is asked each time as
    // well.
    return m_connection.isOpen() && !xcb_connection_has_error(m_connection.get());
}

xcb_atom_t X11SelectionConnection::atom(const QString &name)
{
    const auto known = m_atoms.constFind(name);
    if (known != m_atoms.cend())
        return *known;
    const QByteArray bytes = name.toUtf8();
    const XcbReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(m_connection.get(),
        xcb_intern_atom(m_connection.get(), 0, uint16_t(bytes.size()), bytes.constData()),
        nullptr));
    const xcb_atom_t atom = reply ? reply->atom : XCB_NONE;
    // A failed request is remembered too, as XCB_NONE, and not repeated on this connection; only
    // real atoms enter the reverse map.
    m_atoms.insert(name, atom);
    if (atom != XCB_NONE)
        m_names.insert(atom, name);
    return atom;
}

QStringList X11SelectionConnection::atomNames(const QList<xcb_atom_t> &atoms)
{
    xcb_connection_t *connection = m_connection.get();
    // Every unknown name is asked for before the first reply is awaited.
    QList<std::optional<xcb_get_atom_name_cookie_t>> asked;
    // Three unknown atoms thus cost about one round trip instead of three. An empty entry marks a
    // name that is already cached.
    for (const xcb_atom_t atom : atoms) {
        if (m_names.contains(atom))
            asked.append(std::nullopt);
        else
            asked.append(xcb_get_atom_name(connection, atom));
    }
    QStringList names;
    for (qsizetype index = 0; index < atoms.size(); ++index) {
        if (!asked.at(index)) {
            names.append(m_names.value(atoms.at(index)));
            continue;
        }
        const XcbReply<xcb_get_atom_name_reply_t> reply(
            xcb_get_atom_name_reply(connection, *asked.at(index), nullptr));
        // An atom whose name cannot be read is left out, so the result can be shorter than atoms
        // and its positions need not match.
        if (!reply)
            continue;
        const QString name = QString::fromUtf8(
            xcb_get_atom_name_name(reply.get()), xcb_get_atom_name_name_length(reply.get()));
        m_atoms.insert(name, atoms.at(index));
        m_names.insert(atoms.at(index), name);
        names.append(name);
    }
    return names;
}

void X11SelectionConnection::discardPendingEvents()
{
    // Polling does not wait for new events; each one taken is freed at once by its XcbReply, and
    // the loop ends when none is left.
    while (XcbReply<xcb_generic_event_t> {xcb_poll_for_event(m_connection.get())}) { }
}
