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

} // namespace Preferences
