/*
 * Sends portal calls and leads each later Response back to its handler by the path of the request
 * object. request() stores the handler in m_pending under that path and listens there before it
 * sends the call. From then on, either onResponse() or a failed call removes the entry and the
 * signal connection.
 */
#include "Platform/Portal/PortalRequests.h"

#include "Platform/Portal/DesktopPortal.h"

#include <QDBusPendingCallWatcher>
#include <QVariantMap>

#include <atomic>

namespace {

// The path the portal gives a request made with handle_token token by this connection.
QString requestPath(const QDBusConnection &bus, const QString &token)
{
    // Colons and dots are not allowed in an object path. The unique name ":1.42" with token
    // "sorrelwick7" gives "/org/freedesktop/portal/desktop/request/1_42/sorrelwick7".
    QString sender = bus.baseService().mid(1);
    sender.replace(u'.', u'_');
    return DesktopPortal::path + QStringLiteral("/request/") + sender + u'/' + token;
}

} // namespace

PortalRequests::PortalRequests(
    QDBusConnection bus, QString interface, FailureHandler failed, QObject *parent)
    : QObject(parent)
    , m_bus(std::move(bus))
    , m_interface(std::move(interface))
    , m_failed(std::move(failed))
{
}

QString PortalRequests::newToken()
{
    // Atomic, so that calls from different threads still get different numbers; the first token
    // ends in 1.
    static std::atomic<int> lastToken = 0;
    return QStringLiteral("sorrelwick") + QString::number(++lastToken);
}

void PortalRequests::request(
    const QString &method, QList<QVariant> arguments, ResponseHandler handler)
{
    const QString token = newToken();
    const QString requestObject = requestPath(m_bus, token);
    // The list must not be empty: its last entry is taken off, given the token and put back in the
    // same place.
    QVariantMap options = arguments.takeLast().toMap();
    options.insert(QStringLiteral("handle_token"), token);
    arguments.append(options);
    m_pending.insert(requestObject, std::move(handler));
    // No sender name in the match: resolving the portal's owner would be a blocking call.
    m_bus.connect(QString(), requestObject, DesktopPortal::requestInterface,
        QStringLiteral("Response"), this, SLOT(onResponse(QDBusMessage)));
    QDBusMessage call = QDBusMessage::createMethodCall(
        DesktopPortal::service, DesktopPortal::path, m_interface, method);
    call.setArguments(arguments);
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
        [this, requestObject, method](QDBusPendingCallWatcher *w) {
            w->deleteLater();
            // A successful reply means only that the request was accepted; its outcome comes with
            // the Response, so the handler stays pending.
            if (!w->isError())
                return;
            // The handler is dropped without being run, and the failure is told through m_failed
            // alone.
            m_pending.remove(requestObject);
            m_bus.disconnect(QString(), requestObject, DesktopPortal::requestInterface,
                QStringLiteral("Response"), this, SLOT(onResponse(QDBusMessage)));
            m_failed(method, w->error().message());
        });
}

void PortalRequests::onResponse(const QDBusMessage &message)
{
    // Taken out before it runs, so a second Response on the same path finds an empty handler, and
    // the handler itself may start new requests.
    const ResponseHandler handler = m_pending.take(message.path());
    m_bus.disconnect(QString(), message.path(), DesktopPortal::requestInterface,
        QStringLiteral("Response"), this, SLOT(onResponse(QDBusMessage)));
    const QList<QVariant> arguments = message.arguments();
    if (!handler || arguments.size() < 2)
        return;
    handler(arguments.at(0).toUInt(), DesktopPortal::mapOf(arguments.at(1)));
}
