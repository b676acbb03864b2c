#pragma once

#include <QVariant>

#include <optional>

// Optional values cross into QML as a QVariant that is undefined when the value is absent, since
// QML cannot read a std::optional.
namespace QmlOptional {

template<typename T>
QVariant toVariant(const std::optional<T> &value)
{
    return value ? QVariant::fromValue(*value) : QVariant();
}

// The value a QML write holds; nothing for undefined, null or a value of another type.
template<typename T>
std::optional<T> fromVariant(const QVariant &variant)
{
    if (variant.metaType() != QMetaType::fromType<T>())
        return std::nullopt;
    return variant.value<T>();
}

} // namespace QmlOptional
