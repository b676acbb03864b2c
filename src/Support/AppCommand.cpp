/*
 * Translates commands to and from the text that notifications carry. One table serves both
 * directions, so what send() posts is what fromUserInfo() can read back.
 */
#include "Support/AppCommand.h"

#include "Platform/Freedesktop/NotificationCenter.h"

#include <array>

namespace {

struct Entry {
    AppCommand::Value value;
    const char16_t *rawValue;
};

// A new enumerator needs a row here and a larger array size: without the row, rawValue() runs into
// Q_UNREACHABLE, which is undefined behaviour in release builds.
constexpr std::array<Entry, 4> kEntries {{
    {AppCommand::openHistory, u"openHistory"},
    {AppCommand::openSettings, u"openSettings"},
    {AppCommand::checkForUpdates, u"checkForUpdates"},
    {AppCommand::clearHistory, u"clearHistory"},
}};

} // namespace

std::optional<AppCommand> AppCommand::fromRawValue(QStringView rawValue)
{
    for (const Entry &entry : kEntries) {
        if (rawValue == QStringView(entry.rawValue))
            return AppCommand(entry.value);
    }
    return std::nullopt;
}

std::optional<AppCommand> AppCommand::fromUserInfo(const QVariantMap &userInfo)
{
    const QVariant value = userInfo.value(QString::fromLatin1(userInfoKey));
    // A missing key yields an invalid QVariant, which fails this test too; without it, toString()
    // would also convert numbers and other types.
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return fromRawValue(value.toString());
}

QString AppCommand::rawValue() const
{
    for (const Entry &entry : kEntries) {
        if (entry.value == m_value)
            return QString::fromUtf16(entry.rawValue);
    }
    Q_UNREACHABLE();
    return QString();
}

void AppCommand::send(NotificationCenter &center) const
{
    center.post(
        QString::fromLatin1(notification), {{QString::fromLatin1(userInfoKey), rawValue()}});
}
