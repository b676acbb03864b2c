#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>

class NotificationCenter;

// The command bus: views ask the application delegate to act by posting one of these.
class AppCommand final {
public:
    enum Value {
        openHistory,
        openSettings,
        checkForUpdates,
        clearHistory,
    };

    static constexpr auto notification = "io.quillhaven.Sorrelwick.command";
    static constexpr auto userInfoKey = "command";

    constexpr AppCommand(Value value)
        : m_value(value)
    {
    }

    // Exactly the four raw values, letter case included; nothing for any other text.
    static std::optional<AppCommand> fromRawValue(QStringView rawValue);
    // The command a notification carries; nothing when its value is missing or not a string.
    static std::optional<AppCommand> fromUserInfo(const QVariantMap &userInfo);

    QString rawValue() const;
    constexpr Value value() const { return m_value; }

    // Posts the command notification with the raw value under "command".
    void send(NotificationCenter &center) const;

    friend constexpr bool operator==(AppCommand, AppCommand) = default;

private:
    Value m_value;
};
