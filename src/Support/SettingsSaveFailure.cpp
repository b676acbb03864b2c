/*
 * Wraps the reason in one sentence; a present but empty reason still counts as a failure.
 */
#include "Support/SettingsSaveFailure.h"

namespace SettingsSaveFailure {

QString text(const std::optional<QString> &reason)
{
    return reason ? QStringLiteral("Sorrelwick can't save settings: %1").arg(*reason) : QString();
}

} // namespace SettingsSaveFailure
