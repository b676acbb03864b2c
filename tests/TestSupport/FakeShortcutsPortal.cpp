/*
 * Answers the calls that create a session, bind shortcuts and configure them, and sends the
 * shortcut signals when a test asks. CreateSession stores the session path that later signals
 * carry, so it has to come before changeTrigger, and before activate unless another session is
 * given. These signals leave from the portal's own path, unlike Response, which comes from a
 * request's path.
 */
#include "TestSupport/FakeShortcutsPortal.h"

#include "Platform/Portal/DesktopPortal.h"

#include <QDBusArgument>
#include <QDBusObjectPath>
#include <QDBusVariant>

namespace {

const QString shortcutsInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");

using Entry = DesktopPortal::Shortcut;
using Entries = DesktopPortal::Shortcuts;

} // namespace

bool FakeShortcutsPortal::handleCall(const QDBusMessage &message)
{
    const QString member = message.member();
    if (member == u"Get") {
        m_bus.send(message.createReply(QVariant::fromValue(QDBusVariant(version))));
    } else if (member == u"CreateSession") {
        makeSession(message);
        respond(message, sessionResponse,
            {{QStringLiteral("session_handle"), QVariant::fromValue(QDBusObjectPath(session))}});
    } else if (member == u"BindShortcuts") {
        Entries reported;
        // Argument 1 holds the shortcuts. They are added to bound whatever bindResponse says, and
        // a second call appends to the first.
        for (const Entry &entry : qdbus_cast<Entries>(message.arguments().at(1))) {
            bound.append({entry.id, entry.properties});
            // The answer carries only the description and the trigger; other properties the client
            // sent stay in bound.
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

void FakeShortcutsPortal::activate(
    const QString &id, const QVariantMap &options, const QString &otherSession)
{
    // Naming another session lets a test send an activation that does not belong to the client's
    // own.
    const QString path = otherSession.isEmpty() ? session : otherSession;
    // The cast sends 1234 as a 64-bit unsigned integer; a plain int would change the signal's
    // D-Bus signature.
    emitSignal(DesktopPortal::path, shortcutsInterface, QStringLiteral("Activated"),
        {QVariant::fromValue(QDBusObjectPath(path)), id, qulonglong(1234), options});
}

void FakeShortcutsPortal::changeTrigger(const QString &id, const QString &newTrigger)
{
    // Carries the new trigger alone, without a description. The trigger field is untouched, so a
    // later BindShortcuts still reports the old one.
    const Entries entries {{id, {{QStringLiteral("trigger_description"), newTrigger}}}};
    emitSignal(DesktopPortal::path, shortcutsInterface, QStringLiteral("ShortcutsChanged"),
        {QVariant::fromValue(QDBusObjectPath(session)), QVariant::fromValue(entries)});
}
