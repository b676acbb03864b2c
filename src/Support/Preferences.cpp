/*
 * Registers the starting values and reads two settings back with fallbacks of their own; one
 * constant serves both history-limit paths.
 */
#include "Support/Preferences.h"

#include "Platform/Process/Defaults.h"

#include <limits>

namespace Preferences {

namespace {
constexpr int kRegisteredHistoryCap = 500;
}

void registerDefaults(Defaults &defaults)
{
    defaults.registerDefaults({
        {historyCap, kRegisteredHistoryCap},
        {autoPaste, false},
        {recordingEnabled, true},
        {hasCompletedOnboarding, false},
    });
}

int historyCapLimit(const Defaults &defaults)
{
    // The upper bound keeps the narrowing to int lossless: a stored 3000000000 gives 500, not a
    // wrapped number.
    return int(defaults.optionalInteger(historyCap, 1, std::numeric_limits<int>::max())
                   .value_or(kRegisteredHistoryCap));
}

bool automaticUpdateChecksOn(const Defaults &defaults)
{
    return defaults.optionalBool(automaticUpdateChecks).value_or(true);
}

} // namespace Preferences
