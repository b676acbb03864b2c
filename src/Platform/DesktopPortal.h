#pragma once

#include <QDBusArgument>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariantMap>

// What every client of the desktop's portal (xdg-desktop-portal) names on the session bus.
namespace DesktopPortal {

inline const QString service = QStringLiteral("org.freedesktop.portal.Desktop");
inline const QString path = QStringLiteral("/org/freedesktop/portal/desktop");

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
