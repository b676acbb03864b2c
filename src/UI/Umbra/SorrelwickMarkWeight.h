#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// How heavy the product mark's back-card outline is: menuBar is heavier, for small drawings.
// (QML needs enum keys in upper case.)
namespace SorrelwickMarkWeight {
Q_NAMESPACE
QML_ELEMENT

enum Value { Regular, MenuBar };
Q_ENUM_NS(Value)

} // namespace SorrelwickMarkWeight
