/*
 * Binds one shortcut through the portal in a chain where each reply starts the next step: the bus
 * arrives from a worker thread, the interface's version is read, a session is created, and the
 * shortcut is bound in it. A step that fails ends the chain in the state unavailable or refused,
 * with no retry. Once bound, the desktop's signals drive the object: Activated is passed on,
 * ShortcutsChanged refreshes the trigger, and Closed ends the binding.
 */
#include "Platform/PortalGlobalShortcuts.h"

#include "Platform/DesktopPortal.h"
#include "Platform/Logging.h"
#include "Platform/OffMainThread.h"
#include "Platform/PortalRequests.h"

#include <QDBusArgument>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>

namespace {

using DesktopPortal::path;
using DesktopPortal::pathOf;
using DesktopPortal::service;
using DesktopPortal::sessionInterface;
const QString shortcutsInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");

} // namespace

PortalGlobalShortcuts::PortalGlobalShortcuts(
    Binding binding, std::function<QDBusConnection()> bus, QObject *parent)
    : QObject(parent)
    , m_binding(std::move(binding))
{
    DesktopPortal::registerTypes();
    runOffMainThread(this, std::move(bus), [this](const QDBusConnection &bus) { start(bus); });
}

PortalGlobalShortcuts::~PortalGlobalShortcuts()
{
    // After onSessionClosed() the state is no longer bound, so a session the desktop has already
    // ended gets no second Close.
    if (m_bus && !m_session.isEmpty() && m_state == State::bound)
        m_bus->asyncCall(QDBusMessage::createMethodCall(
            service, m_session, sessionInterface, QStringLiteral("Close")));
}

void PortalGlobalShortcuts::start(const QDBusConnection &bus)
{
    if (!bus.isConnected()) {
        setState(State::unavailable);
        return;
    }
    m_bus = bus;
    m_requests = new PortalRequests(
        bus, shortcutsInterface,
        [this](const QString &method, const QString &error) {
            qCWarning(lcShortcuts, "The desktop portal failed %s: %s", qUtf8Printable(method),
                qUtf8Printable(error));
            setState(State::refused);
        },
        this);
    readVersion();
}

void PortalGlobalShortcuts::readVersion()
{
    QDBusMessage call = QDBusMessage::createMethodCall(
        service, path, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    call << shortcutsInterface << QStringLiteral("version");
    // As parent and as context of the connection, this object takes the watcher down with it, so
    // the lambda cannot run on a destroyed object.
    auto *watcher = new QDBusPendingCallWatcher(m_bus->asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *w) {
        w->deleteLater();
        const QDBusMessage reply = w->reply();
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
            qCInfo(lcShortcuts, "No desktop portal offers global shortcuts (%s).",
                qUtf8Printable(reply.errorName()));
            setState(State::unavailable);
            return;
        }
        // Properties.Get wraps its answer in a variant, so it is unwrapped twice. Content that is
        // not a number gives 0, which keeps canConfigure() false.
        m_version = reply.arguments().constFirst().value<QDBusVariant>().variant().toUInt();
        createSession();
    });
}

// The signals are connected before a session exists; isOurSession() drops what arrives until the
// binding is complete.
void PortalGlobalShortcuts::createSession()
{
    // No sender names in the matches: resolving the portal's owner would be a blocking call.
    m_bus->connect(QString(), path, shortcutsInterface, QStringLiteral("Activated"), this,
        SLOT(onActivated(QDBusMessage)));
    m_bus->connect(QString(), path, shortcutsInterface, QStringLiteral("ShortcutsChanged"), this,
        SLOT(onShortcutsChanged(QDBusMessage)));
    const QVariantMap options {
        {QStringLiteral("session_handle_token"), PortalRequests::newToken()}};
    m_requests->request(QStringLiteral("CreateSession"), {options},
        [this](uint response, const QVariantMap &results) {
            m_session = pathOf(results.value(QStringLiteral("session_handle")));
            // Response 0 means success. Success without a session path still counts as refused,
            // because binding, closing and configuring all need the path.
            if (response != 0 || m_session.isEmpty()) {
                qCWarning(
                    lcShortcuts, "The desktop refused a global-shortcuts session (%u).", response);
                setState(State::refused);
                return;
            }
            // Closed is sent from the session's own object path, so it can be matched only now
            // that the path is known.
            m_bus->connect(QString(), m_session, sessionInterface, QStringLiteral("Closed"), this,
                SLOT(onSessionClosed(QDBusMessage)));
            bindShortcut();
        });
}

void PortalGlobalShortcuts::bindShortcut()
{
    QVariantMap properties {{QStringLiteral("description"), m_binding.description}};
    if (!m_binding.preferredTrigger.isEmpty())
        properties.insert(QStringLiteral("preferred_trigger"), m_binding.preferredTrigger);
    const DesktopPortal::Shortcuts shortcuts {{m_binding.id, properties}};
    m_requests->request(QStringLiteral("BindShortcuts"),
        {QVariant::fromValue(QDBusObjectPath(m_session)), QVariant::fromValue(shortcuts), QString(),
            QVariantMap()},
        [this](uint response, const QVariantMap &results) {
            if (response != 0) {
                qCWarning(lcShortcuts, "The desktop refused to bind %s (%u).",
                    qUtf8Printable(m_binding.id), response);
                setState(State::refused);
                return;
            }
            // The trigger is read before the state changes, so whoever handles changed() finds
            // both up to date.
            readTrigger(results.value(QStringLiteral("shortcuts")));
            qCInfo(lcShortcuts, "The desktop bound %s to %s.", qUtf8Printable(m_binding.id),
                qUtf8Printable(m_trigger.isEmpty() ? QStringLiteral("no key yet") : m_trigger));
            setState(State::bound);
        });
}

void PortalGlobalShortcuts::onActivated(const QDBusMessage &message)
{
    const QList<QVariant> arguments = message.arguments();
    // The size is checked before anything is indexed: the id is argument 1 and the options, which
    // carry the token, are argument 3, hence at least four.
    if (!isOurSession(message) || arguments.size() < 4 || arguments.at(1) != m_binding.id)
        return;
    Q_EMIT activated(
        DesktopPortal::mapOf(arguments.at(3)).value(QStringLiteral("activation_token")).toString());
}

void PortalGlobalShortcuts::onShortcutsChanged(const QDBusMessage &message)
{
    if (!isOurSession(message) || message.arguments().size() < 2)
        return;
    // A change to the list that leaves this trigger's description as it was emits nothing.
    const QString before = m_trigger;
    readTrigger(message.arguments().at(1));
    if (m_trigger != before)
        Q_EMIT changed();
}

void PortalGlobalShortcuts::onSessionClosed(const QDBusMessage &message)
{
    if (message.path() != m_session)
        return;
    qCWarning(lcShortcuts, "The desktop closed the global-shortcuts session.");
    // Cleared ahead of setState(), so one changed() covers both the lost trigger and the new
    // state.
    m_trigger.clear();
    setState(State::closed);
}

void PortalGlobalShortcuts::configure()
{
    if (!canConfigure())
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(
        service, path, shortcutsInterface, QStringLiteral("ConfigureShortcuts"));
    call << QVariant::fromValue(QDBusObjectPath(m_session)) << QString() << QVariantMap();
    // The reply is not watched; a new trigger chosen by the user comes back through
    // onShortcutsChanged().
    m_bus->asyncCall(call);
}

// A list fresh from the bus is still a QDBusArgument and must be demarshalled; otherwise the
// variant holds the typed list already. Without an entry for our id the old trigger stays, while
// an entry that lacks a description empties it.
void PortalGlobalShortcuts::readTrigger(const QVariant &shortcuts)
{
    const DesktopPortal::Shortcuts list = shortcuts.canConvert<QDBusArgument>()
        ? qdbus_cast<DesktopPortal::Shortcuts>(shortcuts)
        : shortcuts.value<DesktopPortal::Shortcuts>();
    for (const DesktopPortal::Shortcut &shortcut : list) {
        if (shortcut.id == m_binding.id)
            m_trigger = shortcut.properties.value(QStringLiteral("trigger_description")).toString();
    }
}

void PortalGlobalShortcuts::setState(State state)
{
    if (state == m_state)
        return;
    m_state = state;
    Q_EMIT changed();
}

// The state is tested as well as the path, so signals for this session are ignored before the
// binding succeeds and after the desktop closes it.
bool PortalGlobalShortcuts::isOurSession(const QDBusMessage &message) const
{
    return m_state == State::bound && !message.arguments().isEmpty()
        && pathOf(message.arguments().constFirst()) == m_session;
}
