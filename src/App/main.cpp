#include "App/ApplicationMain.h"
#include "Updates/Platform/BuildInfo.h"
#include "Updates/Platform/UpdateConfiguration.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The updater asks a new version this before switching to it: answered before any window, display
// or single-instance claim.
bool printsBuildInfo(int argc, char *argv[])
{
    if (argc != 2 || std::strcmp(argv[1], BuildInfo::option) != 0)
        return false;
    const QByteArray text = BuildInfo::text(UpdateConfiguration::ofThisBuild());
    std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()), stdout);
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    if (printsBuildInfo(argc, argv))
        return EXIT_SUCCESS;
    return ApplicationMain::run(argc, argv, ApplicationMain::live());
}
