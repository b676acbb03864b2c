#include "Support/Preferences.h"

#include "Platform/Defaults.h"

namespace Preferences {

void registerDefaults(Defaults &defaults)
{
    defaults.registerDefaults({
        {historyCap, 500},
        {autoPaste, false},
        {recordingEnabled, true},
        {hasCompletedOnboarding, false},
    });
}

bool automaticUpdateChecksOn(const Defaults &defaults)
{
    return defaults.optionalBool(automaticUpdateChecks).value_or(true);
}

} // namespace Preferences
