#include "TestSupport/FakeShortcutsPortal.h"

#include "Platform/DesktopPortal.h"

#include <QDBusArgument>
#include <QDBusObjectPath>
#include <QDBusVariant>

namespace {

const QString portalPath = DesktopPortal::path;
const QString shortcutsInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");

using Entry = DesktopPortal::Shortcut;
using Entries = DesktopPortal::Shortcuts;

// The object path a request or session of this caller with this token lives at.
QString handlePath(const QDBusMessage &call, const QString &kind, const QString &token)
{
    QString sender = call.service().mid(1);
    sender.replace(u'.', u'_');
    return portalPath + u'/' + kind + u'/' + sender + u'/' + token;
}

QVariantMap optionsOf(const QDBusMessage &call)
{
    return qdbus_cast<QVariantMap>(call.arguments().constLast());
}

} // namespace

FakeShortcutsPortal::FakeShortcutsPortal(QDBusConnection bus)
    : m_bus(std::move(bus))
{
    DesktopPortal::registerTypes();
}

QString FakeShortcutsPortal::introspect(const QString &) const
{
    return {};
}

bool FakeShortcutsPortal::handleMessage(const QDBusMessage &message, const QDBusConnection &)
{
    if (!offered) {
        m_bus.send(message.createErrorReply(
            QDBusError::UnknownInterface, QStringLiteral("No such interface")));
        return true;
    }
    const QString member = message.member();
    if (member == u"Get") {
        m_bus.send(message.createReply(QVariant::fromValue(QDBusVariant(version))));
    } else if (member == u"CreateSession") {
        session = handlePath(message, QStringLiteral("session"),
            optionsOf(message).value(QStringLiteral("session_handle_token")).toString());
        respond(message, sessionResponse,
            {{QStringLiteral("session_handle"), QVariant::fromValue(QDBusObjectPath(session))}});
    } else if (member == u"BindShortcuts") {
        Entries reported;
        for (const Entry &entry : qdbus_cast<Entries>(message.arguments().at(1))) {
            bound.append({entry.id, entry.properties});
            reported.append({entry.id,
                {{QStringLiteral("description"), entry.properties.value("description")},
                    {QStringLiteral("trigger_description"), trigger}}});
        }
        respond(
            message, bindResponse, {{QStringLiteral("shortcuts"), QVariant::fromValue(reported)}});
    } else if (member == u"ConfigureShortcuts") {
        configured << message.arguments().constFirst().value<QDBusObjectPath>().path();
        m_bus.send(message.createReply());
    } else {
        return false;
    }
    return true;
}

void FakeShortcutsPortal::respond(
    const QDBusMessage &call, uint response, const QVariantMap &results)
{
    const QString request = handlePath(call, QStringLiteral("request"),
        optionsOf(call).value(QStringLiteral("handle_token")).toString());
    m_bus.send(call.createReply(QVariant::fromValue(QDBusObjectPath(request))));
    emitSignal(request, QStringLiteral("org.freedesktop.portal.Request"),
        QStringLiteral("Response"), {response, results});
}

void FakeShortcutsPortal::activate(
    const QString &id, const QVariantMap &options, const QString &otherSession)
{
    const QString path = otherSession.isEmpty() ? session : otherSession;
    emitSignal(portalPath, shortcutsInterface, QStringLiteral("Activated"),
        {QVariant::fromValue(QDBusObjectPath(path)), id, qulonglong(1234), options});
}

void FakeShortcutsPortal::changeTrigger(const QString &id, const QString &newTrigger)
{
    const Entries entries {{id, {{QStringLiteral("trigger_description"), newTrigger}}}};
    emitSignal(portalPath, shortcutsInterface, QStringLiteral("ShortcutsChanged"),
        {QVariant::fromValue(QDBusObjectPath(session)), QVariant::fromValue(entries)});
}

void FakeShortcutsPortal::closeSession()
{
    emitSignal(session, QStringLiteral("org.freedesktop.portal.Session"), QStringLiteral("Closed"),
        {QVariantMap()});
}

void FakeShortcutsPortal::emitSignal(const QString &path, const QString &interface,
    const QString &name, const QList<QVariant> &arguments)
{
    QDBusMessage signal = QDBusMessage::createSignal(path, interface, name);
    signal.setArguments(arguments);
    m_bus.send(signal);
}
