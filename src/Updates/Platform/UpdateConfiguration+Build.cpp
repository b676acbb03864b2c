#include "Updates/Platform/UpdateConfiguration.h"

// The application's own executable: the build's values only.
UpdateConfiguration UpdateConfiguration::ofThisProcess(const Defaults &)
{
    return ofThisBuild();
}
