#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The accent of a glass surface: selected gives it a crown-yellow edge and glow, needsYou an
// orange edge, glow and wash. (QML needs enum keys in upper case.)
namespace GlassTone {
Q_NAMESPACE
QML_ELEMENT

enum Value { Plain, Selected, NeedsYou };
Q_ENUM_NS(Value)

} // namespace GlassTone
