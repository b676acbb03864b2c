#include "Updates/Platform/UpdateConfiguration.h"

#include "Platform/Process/Defaults.h"
#include "TestSupport/UpdateOverrideKeys.h"

// Test programs and the application built for them: the feed, key and interval stored in the
// user's defaults stand in for the build's where present, so that a test points an installed
// build at a server of its own.
UpdateConfiguration UpdateConfiguration::ofThisProcess(const Defaults &defaults)
{
    UpdateConfiguration overridden = ofThisBuild();
    if (defaults.hasStoredValue(UpdateOverrideKeys::feedUrl))
        overridden.feedUrl = defaults.string(UpdateOverrideKeys::feedUrl);
    if (defaults.hasStoredValue(UpdateOverrideKeys::publicKey))
        overridden.publicKey = defaults.string(UpdateOverrideKeys::publicKey);
    if (const qint64 seconds = defaults.integer(UpdateOverrideKeys::checkInterval); seconds > 0)
        overridden.checkInterval = std::chrono::seconds(seconds);
    return overridden;
}
