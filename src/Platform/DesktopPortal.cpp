#include "Platform/DesktopPortal.h"

#include <QDBusMetaType>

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

} // namespace DesktopPortal

QDBusArgument &operator<<(QDBusArgument &argument, const DesktopPortal::Shortcut &shortcut)
{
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
