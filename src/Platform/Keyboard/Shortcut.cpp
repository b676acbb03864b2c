/*
 * Writes a shortcut as compact JSON and reads it back, accepting only an object whose two members
 * are both whole numbers.
 */
#include "Platform/Keyboard/Shortcut.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

constexpr auto kKeyCode = "carbonKeyCode";
constexpr auto kModifiers = "carbonModifiers";

// A fraction fails because toInteger() falls back to 0 for it, so 1.5 is compared with 0.
bool isWholeNumber(const QJsonValue &value)
{
    return value.isDouble() && value.toDouble() == static_cast<double>(value.toInteger());
}

} // namespace

QString Shortcut::toJson() const
{
    const QJsonObject object {{kKeyCode, carbonKeyCode}, {kModifiers, carbonModifiers}};
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

std::optional<Shortcut> Shortcut::fromJson(const QString &json)
{
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8());
    if (!document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    // A missing member reads as an undefined value, which isWholeNumber() refuses.
    const QJsonValue keyCode = object.value(kKeyCode);
    const QJsonValue modifiers = object.value(kModifiers);
    if (!isWholeNumber(keyCode) || !isWholeNumber(modifiers))
        return std::nullopt;
    return Shortcut {keyCode.toInt(), modifiers.toInt()};
}
