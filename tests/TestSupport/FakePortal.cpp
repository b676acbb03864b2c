/*
 * Answers D-Bus calls on the portal's path and below it. A message first meets handleMessage,
 * which refuses everything while nothing is offered and answers a session's Close itself; the rest
 * goes to the subclass's handleCall, which builds its answers with makeSession and respond. The
 * path that makeSession stores is the one closeSession signals from, so a session has to be made
 * first.
 */
#include "TestSupport/FakePortal.h"

#include "Platform/Portal/DesktopPortal.h"
#include "TestSupport/PrivateSessionBus.h"

#include <QDBusArgument>
#include <QDBusObjectPath>

namespace {

// The object path a request or session of this caller with this token lives at.
QString handlePath(const QDBusMessage &call, const QString &kind, const QString &token)
{
    // The caller ":1.42" with kind "request" and token "abc" gets the path ending in
    // "/request/1_42/abc". The colon and the dots have to go because D-Bus allows neither in an
    // object path.
    QString sender = call.service().mid(1);
    sender.replace(u'.', u'_');
    return DesktopPortal::path + u'/' + kind + u'/' + sender + u'/' + token;
}

} // namespace

bool FakePortal::startBus(PrivateSessionBus &bus)
{
    return bus.start(QStringLiteral("portal"))
        && bus.connection().registerService(DesktopPortal::service);
}

FakePortal::FakePortal(QDBusConnection bus)
    : m_bus(std::move(bus))
{
    DesktopPortal::registerTypes();
}

bool FakePortal::publish()
{
    // SubPath also routes calls on the session objects below the path to this object; without it
    // their Close would not arrive.
    return m_bus.registerVirtualObject(DesktopPortal::path, this, QDBusConnection::SubPath);
}

void FakePortal::withdraw()
{
    m_bus.unregisterObject(DesktopPortal::path);
}

QString FakePortal::introspect(const QString &) const
{
    return {};
}

bool FakePortal::handleMessage(const QDBusMessage &message, const QDBusConnection &)
{
    if (!offered) {
        m_bus.send(message.createErrorReply(
            QDBusError::UnknownInterface, QStringLiteral("No such interface")));
        // True means that a reply was sent. False would make Qt send an error of its own, which is
        // how a member unknown to handleCall is answered.
        return true;
    }
    if (message.member() == u"Close" && message.interface() == DesktopPortal::sessionInterface) {
        closed << message.path();
        m_bus.send(message.createReply());
        return true;
    }
    return handleCall(message);
}

QVariantMap FakePortal::optionsOf(const QDBusMessage &call)
{
    // Needs a call with at least one argument, since constLast must not be used on an empty list.
    return qdbus_cast<QVariantMap>(call.arguments().constLast());
}

void FakePortal::makeSession(const QDBusMessage &call)
{
    session = handlePath(call, QStringLiteral("session"),
        optionsOf(call).value(QStringLiteral("session_handle_token")).toString());
}

void FakePortal::respond(const QDBusMessage &call, uint response, const QVariantMap &results)
{
    const QString request = handlePath(call, QStringLiteral("request"),
        optionsOf(call).value(QStringLiteral("handle_token")).toString());
    // The reply goes out before the signal, so the client has the request's path by the time
    // Response arrives from it.
    m_bus.send(call.createReply(QVariant::fromValue(QDBusObjectPath(request))));
    emitSignal(
        request, DesktopPortal::requestInterface, QStringLiteral("Response"), {response, results});
}

void FakePortal::closeSession()
{
    emitSignal(session, DesktopPortal::sessionInterface, QStringLiteral("Closed"), {QVariantMap()});
}

void FakePortal::emitSignal(const QString &path, const QString &interface, const QString &name,
    const QList<QVariant> &arguments)
{
    QDBusMessage signal = QDBusMessage::createSignal(path, interface, name);
    signal.setArguments(arguments);
    m_bus.send(signal);
}
