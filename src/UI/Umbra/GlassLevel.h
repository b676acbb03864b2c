#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The strength of a glass surface: high is darker and casts a larger shadow than base; strip is
// the lightest tint, with no shadow and no highlight. (QML needs enum keys in upper case.)
namespace GlassLevel {
Q_NAMESPACE
QML_ELEMENT

enum Value { Base, High, Strip };
Q_ENUM_NS(Value)

} // namespace GlassLevel
