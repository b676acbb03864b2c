/*
 * Each declared name has an Entry with its handler, its enabled flag and the grabs it holds now.
 * rebind() is the one place that takes grabs for an entry: it drops the old ones and grabs anew if
 * the handler, the flag and a stored combination are all there. It runs after a change of handler,
 * flag, binding or keyboard mapping. Key presses come in through the native event filter, are
 * matched against the held grabs and reach the handler through a queued fire().
 */
#include "Platform/X11/X11GlobalShortcuts.h"

#include "Platform/Keyboard/ShortcutKeys.h"
#include "Platform/Support/Logging.h"
#include "Platform/X11/X11QtConnection.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

// A combination as the log names it: in this desktop's words, or as stored when its key has no
// name here.
QString loggedName(const Shortcut &shortcut)
{
    return ShortcutKeys::key(shortcut.carbonKeyCode) ? ShortcutKeys::combinationName(shortcut)
                                                     : shortcut.toJson();
}

// True when a single key and modifier pair is in both lists; the lists need not be equal.
bool overlaps(const X11KeyGrabs::Grabs &held, const X11KeyGrabs::Grabs &wanted)
{
    return std::any_of(held.begin(), held.end(), [&](const X11KeyGrabs::Grab &grab) {
        return std::find(wanted.begin(), wanted.end(), grab) != wanted.end();
    });
}

} // namespace

X11GlobalShortcuts::X11GlobalShortcuts(GlobalShortcutBindings &bindings, QObject *parent)
    : GlobalShortcuts(parent)
    , m_bindings(bindings)
{
    xcb_connection_t *connection = X11QtConnection::get();
    if (!connection) {
        qCWarning(lcShortcuts) << "Global shortcuts need an X11 display; none will be taken";
        return;
    }
    // Without a connection m_keyGrabs stays null and no filter is installed, so the event handlers
    // below can use it unchecked.
    m_keyGrabs = std::make_unique<X11KeyGrabs>(connection, X11QtConnection::firstRoot(connection));
    QCoreApplication::instance()->installNativeEventFilter(this);
    connect(
        &m_bindings, &GlobalShortcutBindings::shortcutChanged, this, &X11GlobalShortcuts::rebind);
}

X11GlobalShortcuts::~X11GlobalShortcuts()
{
    for (Entry &entry : m_entries)
        release(entry);
}

bool X11GlobalShortcuts::isAvailable() const
{
    return m_keyGrabs != nullptr;
}

void X11GlobalShortcuts::onKeyDown(const ShortcutName &name, Handler handler)
{
    declare(name).handler = std::move(handler);
    rebind(name.rawValue);
}

std::optional<Shortcut> X11GlobalShortcuts::shortcut(const ShortcutName &name)
{
    declare(name);
    return m_bindings.shortcut(name.rawValue);
}

void X11GlobalShortcuts::setShortcut(const ShortcutName &name, const Shortcut &shortcut)
{
    declare(name);
    // Only the binding is changed here. The new grab follows from shortcutChanged, which is
    // connected to rebind().
    m_bindings.setShortcut(name.rawValue, shortcut);
}

void X11GlobalShortcuts::turnOff(const ShortcutName &name)
{
    declare(name);
    m_bindings.turnOff(name.rawValue);
}

void X11GlobalShortcuts::reset(const ShortcutName &name)
{
    if (name.defaultShortcut)
        setShortcut(name, *name.defaultShortcut);
}

void X11GlobalShortcuts::disable(const ShortcutName &name)
{
    // The handler and the stored combination stay, so enable() can take the same grab again.
    declare(name).enabled = false;
    rebind(name.rawValue);
}

void X11GlobalShortcuts::enable(const ShortcutName &name)
{
    declare(name).enabled = true;
    rebind(name.rawValue);
}

bool X11GlobalShortcuts::isActive(const ShortcutName &name) const
{
    // Grabs are stored only after the server accepted them, so this tells what is held, not what
    // was asked for.
    const auto entry = m_entries.constFind(name.rawValue);
    return entry != m_entries.cend() && !entry->grabs.empty();
}

bool X11GlobalShortcuts::isTaken(const Shortcut &shortcut)
{
    if (!m_keyGrabs)
        return false;
    const X11KeyGrabs::Grabs trial = m_keyGrabs->grabsFor(shortcut);
    // A trial grab of our own combination would succeed and its release would drop our grab.
    for (const Entry &entry : std::as_const(m_entries)) {
        if (overlaps(entry.grabs, trial))
            return false;
    }
    // The server is asked by really grabbing the combination for a moment. A refusal for another
    // reason than a conflict does not count as taken.
    const X11KeyGrabs::Result result = m_keyGrabs->grab(trial);
    if (result == X11KeyGrabs::Result::grabbed)
        m_keyGrabs->ungrab(trial);
    return result == X11KeyGrabs::Result::taken;
}

bool X11GlobalShortcuts::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    auto *event = static_cast<xcb_generic_event_t *>(message);
    switch (event->response_type & ~0x80) {
    case XCB_KEY_PRESS:
        // A press that belongs to a shortcut is swallowed; releases and mapping changes are only
        // observed and go on to Qt.
        return handleKeyPress(reinterpret_cast<xcb_key_press_event_t *>(event));
    case XCB_KEY_RELEASE:
        handleKeyRelease(reinterpret_cast<xcb_key_release_event_t *>(event));
        return false;
    case XCB_MAPPING_NOTIFY:
        handleMappingChange(reinterpret_cast<xcb_mapping_notify_event_t *>(event));
        return false;
    default:
        return false;
    }
}

bool X11GlobalShortcuts::handleKeyPress(const xcb_key_press_event_t *event)
{
    for (auto entry = m_entries.cbegin(); entry != m_entries.cend(); ++entry) {
        if (!X11KeyGrabs::matches(entry->grabs, event->detail, event->state))
            continue;
        // A release at 5000 followed by a press of the same key at 5000 is a repeat; a press at
        // 5120 is a new one. A press without any release before it is a repeat as well.
        const bool repeated = m_lastKey && m_lastKey->keycode == event->detail
            && (m_lastKey->down || m_lastKey->releasedAt == event->time);
        m_lastKey = LastKey {event->detail, true, XCB_CURRENT_TIME};
        if (!repeated) {
            // Handlers run after the native event is done with, so one that opens windows or
            // changes shortcuts does not do so inside Qt's event dispatch.
            QMetaObject::invokeMethod(
                this, [this, name = entry.key()] { fire(name); }, Qt::QueuedConnection);
        }
        return true;
    }
    return false;
}

void X11GlobalShortcuts::handleKeyRelease(const xcb_key_release_event_t *event)
{
    // The release of another key, such as a modifier, leaves the record alone, so the held key
    // still counts as down.
    if (m_lastKey && m_lastKey->keycode == event->detail)
        m_lastKey = LastKey {event->detail, false, event->time};
}

void X11GlobalShortcuts::handleMappingChange(xcb_mapping_notify_event_t *event)
{
    // Pointer button mappings have no influence on key grabs.
    if (event->request == XCB_MAPPING_POINTER)
        return;
    // The mapping is refreshed first because rebind() looks up keycodes in it.
    m_keyGrabs->refreshMapping(event);
    // keys() returns a copy: rebind() can emit shortcutTaken, and a receiver that declares a name
    // would upset an iteration over the hash itself.
    for (const QString &name : m_entries.keys())
        rebind(name);
}

X11GlobalShortcuts::Entry &X11GlobalShortcuts::declare(const ShortcutName &name)
{
    m_bindings.declare(name);
    // A new name gets an enabled entry without handler or grabs. The reference holds only until
    // the hash changes again.
    return m_entries[name.rawValue];
}

void X11GlobalShortcuts::rebind(const QString &name)
{
    const auto entry = m_entries.find(name);
    if (entry == m_entries.end())
        return;
    // The old grabs go first, so after any early return or refusal below the entry holds none and
    // isActive() is false.
    release(*entry);
    const std::optional<Shortcut> shortcut = m_bindings.shortcut(name);
    if (!m_keyGrabs || !entry->handler || !entry->enabled || !shortcut)
        return;

    X11KeyGrabs::Grabs grabs = m_keyGrabs->grabsFor(*shortcut);
    if (grabs.empty()) {
        qCWarning(lcShortcuts).noquote() << "No key of this keyboard types the shortcut"
                                         << loggedName(*shortcut) << "for" << name;
        return;
    }
    switch (m_keyGrabs->grab(grabs)) {
    case X11KeyGrabs::Result::grabbed:
        entry->grabs = std::move(grabs);
        return;
    case X11KeyGrabs::Result::taken:
        qCWarning(lcShortcuts).noquote() << "The shortcut" << loggedName(*shortcut) << "for" << name
                                         << "is held by another application";
        // Emitted as the last step, since a receiver may change the shortcuts and so invalidate
        // the entry.
        Q_EMIT shortcutTaken(name, *shortcut);
        return;
    case X11KeyGrabs::Result::failed:
        qCWarning(lcShortcuts).noquote()
            << "The X server refused the shortcut" << loggedName(*shortcut) << "for" << name;
        return;
    }
}

void X11GlobalShortcuts::release(Entry &entry)
{
    if (entry.grabs.empty())
        return;
    // The grabs are stored as keycodes, so the right ones are released even after the keyboard
    // mapping has changed.
    m_keyGrabs->ungrab(entry.grabs);
    entry.grabs.clear();
}

void X11GlobalShortcuts::fire(const QString &name)
{
    const auto entry = m_entries.constFind(name);
    // The call was queued, so the shortcut may have been turned off or disabled since the key
    // press; it then does nothing.
    if (entry == m_entries.cend() || entry->grabs.empty())
        return;
    // A copy: the handler may replace itself.
    const Handler handler = entry->handler;
    handler();
}
