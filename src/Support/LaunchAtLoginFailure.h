#pragma once

#include <QString>

// What the launch-at-login switches of the Settings window and the setup guide say when the
// autostart entry cannot be written or removed.
namespace LaunchAtLoginFailure {

QString text();

} // namespace LaunchAtLoginFailure
