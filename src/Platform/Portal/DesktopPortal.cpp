/*
 * Unwraps and marshals the D-Bus values the portal clients exchange, and asks a portal interface
 * for its version. The two streaming operators give Qt the wire form of a Shortcut, and
 * registerTypes() has to make it known before a list of them is put in a message. mapOf() and
 * pathOf() take a value in either form it may arrive in, so that callers need not care how deep in
 * a message it sat.
 */
#include "Platform/Portal/DesktopPortal.h"

#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>

namespace DesktopPortal {

void registerTypes()
{
    static const bool registered = [] {
        qDBusRegisterMetaType<Shortcut>();
        qDBusRegisterMetaType<Shortcuts>();
        return true;
    }();
    Q_UNUSED(registered);
}

QVariantMap mapOf(const QVariant &value)
{
    return value.canConvert<QDBusArgument>() ? qdbus_cast<QVariantMap>(value) : value.toMap();
}

void readVersion(const QDBusConnection &bus, const QString &interface, QObject *context,
    std::function<void(std::optional<uint> version, const QString &error)> done)
{
    QDBusMessage call = QDBusMessage::createMethodCall(
        service, path, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    call << interface << QStringLiteral("version");
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), context);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context,
        [done = std::move(done)](QDBusPendingCallWatcher *w) {
            w->deleteLater();
            const QDBusMessage reply = w->reply();
            // A reply without arguments counts as no version too; the error name passed on is then
            // empty.
            if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
                done(std::nullopt, reply.errorName());
                return;
            }
            // Get wraps its answer in a variant, hence the two steps to reach the number.
            done(reply.arguments().constFirst().value<QDBusVariant>().variant().toUInt(), {});
        });
}

QString pathOf(const QVariant &value)
{
    return value.canConvert<QDBusObjectPath>() ? value.value<QDBusObjectPath>().path()
                                               : value.toString();
}

} // namespace DesktopPortal

QDBusArgument &operator<<(QDBusArgument &argument, const DesktopPortal::Shortcut &shortcut)
{
    // Reading and writing must keep the same field order, since the structure carries no field
    // names.
    argument.beginStructure();
    argument << shortcut.id << shortcut.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, DesktopPortal::Shortcut &shortcut)
{
    argument.beginStructure();
    argument >> shortcut.id >> shortcut.properties;
    argument.endStructure();
    return argument;
}
