/*
 * Lifts the soft limit on open descriptors to the hard limit, which needs no privileges.
 */
#include "Platform/Process/OpenFileLimit.h"

#include "Platform/Support/Logging.h"

#include <cerrno>
#include <sys/resource.h>

void OpenFileLimit::raiseToHardLimit()
{
    rlimit limit {};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == limit.rlim_max)
        return;
    const rlim_t soft = limit.rlim_cur;
    // The hard limit goes back as it was read; only the soft one changes.
    limit.rlim_cur = limit.rlim_max;
    if (::setrlimit(RLIMIT_NOFILE, &limit) != 0) {
        qCWarning(lcApp, "Could not raise the open-file limit above %llu: %s",
            static_cast<unsigned long long>(soft), qUtf8Printable(qt_error_string(errno)));
    }
}
