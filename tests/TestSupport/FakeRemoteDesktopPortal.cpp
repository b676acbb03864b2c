/*
 * Plays a keyboard session from CreateSession through SelectDevices and Start to the key events.
 * CreateSession clears the started flag, Start sets it when the response is 0 and the call names
 * the current session, and key events are refused until then. Start also takes its restore token
 * and persist mode from the latest SelectDevices.
 */
#include "TestSupport/FakeRemoteDesktopPortal.h"

#include <QDBusObjectPath>
#include <QDBusVariant>

namespace {

QString sessionOf(const QDBusMessage &call)
{
    return call.arguments().constFirst().value<QDBusObjectPath>().path();
}

} // namespace

bool FakeRemoteDesktopPortal::handleCall(const QDBusMessage &call)
{
    const QString member = call.member();
    if (member == u"Get") {
        // Answers 2 whichever property is asked for, wrapped in a variant as a D-Bus property
        // reply must be.
        m_bus.send(call.createReply(QVariant::fromValue(QDBusVariant(uint(2)))));
    } else if (member == u"CreateSession") {
        makeSession(call);
        m_started = false;
        // The portal hands the session over as a string, whatever its documentation says.
        respond(call, sessionResponse, {{QStringLiteral("session_handle"), session}});
    } else if (member == u"SelectDevices") {
        selections << optionsOf(call);
        respond(call, selectResponse, {});
    } else if (member == u"Start") {
        start(call);
    } else if (member == u"NotifyKeyboardKeysym") {
        notifyKeysym(call);
    } else {
        return false;
    }
    return true;
}

void FakeRemoteDesktopPortal::start(const QDBusMessage &call)
{
    // With no selection yet the index is -1 and value() gives an empty map, so Start counts a
    // dialog and issues no token.
    const QVariantMap selection = selections.value(selections.size() - 1);
    const QString offered = selection.value(QStringLiteral("restore_token")).toString();
    // Without the empty test, a client that offers no token while none is outstanding would count
    // as a restore.
    if (!offered.isEmpty() && offered == restoreToken)
        ++restores;
    else
        ++dialogs;
    // Spent at each Start, even a refused one. If "grant-1" is offered and matches, "grant-2" may
    // replace it, and offering "grant-1" again counts a dialog.
    restoreToken.clear();
    QVariantMap results;
    if (startResponse == 0) {
        m_started = sessionOf(call) == session;
        results.insert(QStringLiteral("devices"), grantedDevices);
        if (selection.value(QStringLiteral("persist_mode")).toUInt() == 2) {
            restoreToken = QStringLiteral("grant-%1").arg(++m_tokensIssued);
            results.insert(QStringLiteral("restore_token"), restoreToken);
        }
    }
    respond(call, startResponse, results);
}

void FakeRemoteDesktopPortal::notifyKeysym(const QDBusMessage &call)
{
    if (!m_started || sessionOf(call) != session) {
        m_bus.send(call.createErrorReply(
            QDBusError::AccessDenied, QStringLiteral("Session is not started")));
        return;
    }
    const QList<QVariant> arguments = call.arguments();
    // Arguments 2 and 3 are the keysym and its state: 118 with state 1 is noted as "76 down".
    keys << QStringLiteral("%1 %2").arg(
        QString::number(arguments.at(2).toInt(), 16), arguments.at(3).toUInt() ? "down" : "up");
    m_bus.send(call.createReply());
}
