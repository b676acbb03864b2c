#include "App/ApplicationMain.h"
#include "Support/BuildInfo.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The updater asks a new version this before switching to it, and the install script asks it the
// build: answered before any window, display or single-instance claim. The version and build are
// the project's, defined for this file alone so that a new build number recompiles nothing else.
bool printsBuildInfo(int argc, char *argv[])
{
    if (argc != 2 || std::strcmp(argv[1], BuildInfo::option) != 0)
        return false;
    const QByteArray text = BuildInfo::text(QStringLiteral(SORRELWICK_VERSION), SORRELWICK_BUILD);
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
