#pragma once

class Defaults;
class NotificationCenter;

// The recording switch. The state is the `recordingEnabled` default; the notification only says
// it may have changed, and every listener reads the default again.
namespace Recording {

inline constexpr auto changed = "io.quillhaven.Sorrelwick.recordingChanged";

bool isEnabled(const Defaults &defaults);

// Writes the default first and then posts, so listeners read the new value. Posts even when the
// value did not change.
void setEnabled(bool enabled, Defaults &defaults, NotificationCenter &center);

} // namespace Recording
