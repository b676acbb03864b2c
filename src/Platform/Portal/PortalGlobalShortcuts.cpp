#include "Platform/Portal/PortalGlobalShortcuts.h"

#include "Platform/Portal/DesktopPortal.h"
#include "Platform/Portal/PortalRequests.h"
#include "Platform/Support/Logging.h"
#include "Platform/Support/OffMainThread.h"

#include <QDBusArgument>
#include <QDBusObjectPath>
#include <QDBusPendingCall>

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
    closeSession();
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
    DesktopPortal::readVersion(*m_bus, shortcutsInterface, this,
        [this](std::optional<uint> version, const QString &error) {
            if (!version) {
                qCInfo(lcShortcuts, "No desktop portal offers global shortcuts (%s).",
                    qUtf8Printable(error));
                setState(State::unavailable);
                return;
            }
            m_version = version;
            // No sender names in the matches: resolving the portal's owner would be a blocking
            // call.
            m_bus->connect(QString(), path, shortcutsInterface, QStringLiteral("Activated"), this,
                SLOT(onActivated(QDBusMessage)));
            m_bus->connect(QString(), path, shortcutsInterface, QStringLiteral("ShortcutsChanged"),
                this, SLOT(onShortcutsChanged(QDBusMessage)));
            bindAsWanted();
        });
}

void PortalGlobalShortcuts::rebind(const QString &preferredTrigger)
{
    if (m_wanted && preferredTrigger == m_binding.preferredTrigger)
        return;
    m_wanted = true;
    m_binding.preferredTrigger = preferredTrigger;
    if (m_version)
        bindAsWanted();
}

void PortalGlobalShortcuts::release()
{
    if (!m_wanted)
        return;
    m_wanted = false;
    if (m_version)
        bindAsWanted();
}

void PortalGlobalShortcuts::bindAsWanted()
{
    closeSession();
    m_trigger.clear();
    ++m_attempt;
    if (!m_wanted) {
        qCInfo(lcShortcuts, "Released %s at the desktop.", qUtf8Printable(m_binding.id));
        setState(State::released);
        return;
    }
    setState(State::starting);
    createSession();
}

void PortalGlobalShortcuts::createSession()
{
    const QVariantMap options {
        {QStringLiteral("session_handle_token"), PortalRequests::newToken()}};
    m_requests->request(QStringLiteral("CreateSession"), {options},
        [this, attempt = m_attempt](uint response, const QVariantMap &results) {
            const QString session = pathOf(results.value(QStringLiteral("session_handle")));
            if (response != 0 || session.isEmpty()) {
                if (attempt == m_attempt) {
                    qCWarning(lcShortcuts, "The desktop refused a global-shortcuts session (%u).",
                        response);
                    setState(State::refused);
                }
                return;
            }
            if (attempt != m_attempt) {
                // Replaced by a later binding or a release while the desktop answered.
                sendClose(session);
                return;
            }
            m_session = session;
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
        [this, attempt = m_attempt](uint response, const QVariantMap &results) {
            // A later binding closed this session already.
            if (attempt != m_attempt)
                return;
            if (response != 0) {
                qCWarning(lcShortcuts, "The desktop refused to bind %s (%u).",
                    qUtf8Printable(m_binding.id), response);
                // A session without its binding is of no use to anyone: the desktop keeps it
                // until it is closed.
                closeSession();
                setState(State::refused);
                return;
            }
            readTrigger(results.value(QStringLiteral("shortcuts")));
            qCInfo(lcShortcuts, "The desktop bound %s to %s.", qUtf8Printable(m_binding.id),
                qUtf8Printable(m_trigger.isEmpty() ? QStringLiteral("no key yet") : m_trigger));
            setState(State::bound);
        });
}

void PortalGlobalShortcuts::closeSession()
{
    if (!m_bus || m_session.isEmpty())
        return;
    m_bus->disconnect(QString(), m_session, sessionInterface, QStringLiteral("Closed"), this,
        SLOT(onSessionClosed(QDBusMessage)));
    sendClose(m_session);
    m_session.clear();
}

void PortalGlobalShortcuts::sendClose(const QString &session)
{
    m_bus->asyncCall(QDBusMessage::createMethodCall(
        service, session, sessionInterface, QStringLiteral("Close")));
}

void PortalGlobalShortcuts::onActivated(const QDBusMessage &message)
{
    const QList<QVariant> arguments = message.arguments();
    if (!isOurSession(message) || arguments.size() < 4 || arguments.at(1) != m_binding.id)
        return;
    Q_EMIT activated(
        DesktopPortal::mapOf(arguments.at(3)).value(QStringLiteral("activation_token")).toString());
}

void PortalGlobalShortcuts::onShortcutsChanged(const QDBusMessage &message)
{
    if (!isOurSession(message) || message.arguments().size() < 2)
        return;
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
    m_bus->disconnect(QString(), m_session, sessionInterface, QStringLiteral("Closed"), this,
        SLOT(onSessionClosed(QDBusMessage)));
    m_session.clear();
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
    m_bus->asyncCall(call);
}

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

bool PortalGlobalShortcuts::isOurSession(const QDBusMessage &message) const
{
    return m_state == State::bound && !message.arguments().isEmpty()
        && pathOf(message.arguments().constFirst()) == m_session;
}
