#pragma once

#include <QString>

#include <optional>

// What the Settings window and the setup guide say while the settings cannot be written, so a
// change that looks applied is known to be lost at the next start.
namespace SettingsSaveFailure {

// "Sorrelwick can't save settings: <reason>"; empty when there is no failure.
QString text(const std::optional<QString> &reason);

} // namespace SettingsSaveFailure
