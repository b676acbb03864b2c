/*
 * Keeps no copy of the switch: each call goes to the defaults passed in, and the post hands over
 * only the notification's name, not the value.
 */
#include "Support/Recording.h"

#include "Platform/Freedesktop/NotificationCenter.h"
#include "Platform/Process/Defaults.h"
#include "Support/Preferences.h"

namespace Recording {

bool isEnabled(const Defaults &defaults)
{
    return defaults.boolValue(Preferences::recordingEnabled);
}

void setEnabled(bool enabled, Defaults &defaults, NotificationCenter &center)
{
    defaults.setBool(Preferences::recordingEnabled, enabled);
    center.post(QString::fromLatin1(changed));
}

} // namespace Recording
