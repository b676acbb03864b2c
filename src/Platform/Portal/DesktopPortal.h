#pragma once

#include <QDBusArgument>
#include <QDBusConnection>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <optional>

class QObject;

// What every client of the desktop's portal (xdg-desktop-portal) names on the session bus.
namespace DesktopPortal {

inline const QString service = QStringLiteral("org.freedesktop.portal.Desktop");
inline const QString path = QStringLiteral("/org/freedesktop/portal/desktop");
inline const QString requestInterface = QStringLiteral("org.freedesktop.portal.Request");
inline const QString sessionInterface = QStringLiteral("org.freedesktop.portal.Session");

// A D-Bus argument as the type Qt would give a known signature: a{sv} comes as a QDBusArgument
// inside a message, a QVariantMap inside a map already demarshalled.
QVariantMap mapOf(const QVariant &value);
// An object path, which a portal may also hand over as a string.
QString pathOf(const QVariant &value);

// Reads the version property of one of the portal's interfaces without waiting: done runs on
// context's thread with the version, or with none and the error's name where the bus has no
// portal or the portal no such interface. Nothing runs once context is gone.
void readVersion(const QDBusConnection &bus, const QString &interface, QObject *context,
    std::function<void(std::optional<uint> version, const QString &error)> done);

// One entry of the GlobalShortcuts portal's a(sa{sv}) lists: an id and its properties
// ("description", "preferred_trigger", "trigger_description").
struct Shortcut {
    QString id;
    QVariantMap properties;
};
using Shortcuts = QList<Shortcut>;

// Registers the D-Bus marshalling of Shortcut and Shortcuts; once is enough, more is harmless.
void registerTypes();

} // namespace DesktopPortal

QDBusArgument &operator<<(QDBusArgument &argument, const DesktopPortal::Shortcut &shortcut);
const QDBusArgument &operator>>(const QDBusArgument &argument, DesktopPortal::Shortcut &shortcut);

Q_DECLARE_METATYPE(DesktopPortal::Shortcut)
