/*
 * Reaches the bus, reports the interface's version, and then keeps at most one session, whose path
 * it puts in front of the calls made on it. Apart from close(), the methods that talk to the bus
 * need start() to have stored a live connection, which the version handler signals. A path
 * obtained through create() counts as held only after hold(), and m_path is empty again after
 * close() or forget().
 */
#include "Platform/Portal/PortalSession.h"

#include "Platform/Portal/DesktopPortal.h"
#include "Platform/Support/OffMainThread.h"

#include <QDBusObjectPath>

using DesktopPortal::sessionInterface;

PortalSession::PortalSession(
    QString interface, Handlers handlers, std::function<QDBusConnection()> bus, QObject *parent)
    : QObject(parent)
    , m_interface(std::move(interface))
    , m_handlers(std::move(handlers))
{
    runOffMainThread(this, std::move(bus), [this](const QDBusConnection &bus) { start(bus); });
}

PortalSession::~PortalSession()
{
    close();
}

void PortalSession::start(const QDBusConnection &bus)
{
    // m_bus stays unset here and no version is asked for, so noBus is the only handler that runs.
    if (!bus.isConnected()) {
        m_handlers.noBus();
        return;
    }
    m_bus = bus;
    // The connection and the request object are in place before the version is asked for, because
    // the version handler may connect signals and create a session at once.
    m_requests = new PortalRequests(bus, m_interface, m_handlers.failed, this);
    DesktopPortal::readVersion(bus, m_interface, this, m_handlers.version);
}

void PortalSession::create(std::function<void(uint response, const QString &session)> done)
{
    const QVariantMap options {
        {QStringLiteral("session_handle_token"), PortalRequests::newToken()}};
    m_requests->request(QStringLiteral("CreateSession"), {options},
        [done = std::move(done)](uint response, const QVariantMap &results) {
            // A missing handle becomes an empty string, which callers have to check along with the
            // response.
            done(response, DesktopPortal::pathOf(results.value(QStringLiteral("session_handle"))));
        });
}

void PortalSession::hold(const QString &session)
{
    m_path = session;
    m_bus->connect(QString(), m_path, sessionInterface, QStringLiteral("Closed"), this,
        SLOT(onClosed(QDBusMessage)));
}

void PortalSession::close()
{
    // The destructor comes here too, possibly before the bus was reached or with no session held.
    if (!m_bus || m_path.isEmpty())
        return;
    // Copied because forget() clears m_path. Forgetting first also stops listening, so our own
    // Close is not reported as the desktop closing the session.
    const QString session = m_path;
    forget();
    closeUnheld(session);
}

void PortalSession::closeUnheld(const QString &session) const
{
    if (session.isEmpty())
        return;
    // The reply is not waited for. m_path is not touched, so a stray session can be closed while
    // another one is held.
    m_bus->asyncCall(QDBusMessage::createMethodCall(
        DesktopPortal::service, session, sessionInterface, QStringLiteral("Close")));
}

void PortalSession::forget()
{
    // The disconnect has to name the same path as hold() did, so it comes before the clearing.
    m_bus->disconnect(QString(), m_path, sessionInterface, QStringLiteral("Closed"), this,
        SLOT(onClosed(QDBusMessage)));
    m_path.clear();
}

void PortalSession::onClosed(const QDBusMessage &message)
{
    // A late signal from a session already left does not match. The path is not cleared here: the
    // closed handler has to call forget() or close().
    if (message.path() == m_path)
        m_handlers.closed();
}

void PortalSession::request(
    const QString &method, QList<QVariant> arguments, PortalRequests::ResponseHandler handler)
{
    m_requests->request(method, onSession(std::move(arguments)), std::move(handler));
}

QDBusPendingCall PortalSession::call(const QString &method, QList<QVariant> arguments) const
{
    QDBusMessage call = QDBusMessage::createMethodCall(
        DesktopPortal::service, DesktopPortal::path, m_interface, method);
    call.setArguments(onSession(std::move(arguments)));
    // Errors show only in the returned pending call; unlike with request(), the failed handler
    // does not hear of them.
    return m_bus->asyncCall(call);
}

void PortalSession::connectSignal(const QString &name, QObject *receiver, const char *slot)
{
    // No sender name in the match: resolving the portal's owner would be a blocking call.
    m_bus->connect(QString(), DesktopPortal::path, m_interface, name, receiver, slot);
}

QList<QVariant> PortalSession::onSession(QList<QVariant> arguments) const
{
    // Arguments of a string and a map become path, string, map, so the options remain last as
    // PortalRequests expects.
    arguments.prepend(QVariant::fromValue(QDBusObjectPath(m_path)));
    return arguments;
}
