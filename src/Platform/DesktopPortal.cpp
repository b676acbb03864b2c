/*
 * Teaches Qt's D-Bus layer to carry Shortcut values and unwraps the variants that portal messages
 * hold. The stream operators do the marshalling once registerTypes has made them known to the
 * meta-type system.
 */
#include "Platform/DesktopPortal.h"

#include <QDBusMetaType>
#include <QDBusObjectPath>

namespace DesktopPortal {

void registerTypes()
{
    // The initializer of a function-local static runs once, however often and from whichever
    // thread this is called.
    static const bool registered = [] {
        qDBusRegisterMetaType<Shortcut>();
        qDBusRegisterMetaType<Shortcuts>();
        return true;
    }();
    Q_UNUSED(registered);
}

QVariantMap mapOf(const QVariant &value)
{
    // A nested map arrives as a still marshalled QDBusArgument, which toMap alone would turn into
    // an empty map.
    return value.canConvert<QDBusArgument>() ? qdbus_cast<QVariantMap>(value) : value.toMap();
}

QString pathOf(const QVariant &value)
{
    return value.canConvert<QDBusObjectPath>() ? value.value<QDBusObjectPath>().path()
                                               : value.toString();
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
