/*
 * Hands out callbacks that read this object's fields when called and log the requested changes
 * other than copied text, which goes to copied. The session is copied while system() runs, so a
 * test must set it beforehand.
 */
#include "TestSupport/FakeSetupGuideSystem.h"

namespace {

// Writes the argument into the log entry: "setAutoPaste" with true becomes "setAutoPaste(true)".
QString call(const char *name, bool on)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name), on ? "true" : "false");
}

} // namespace

SetupGuideSystem FakeSetupGuideSystem::system()
{
    return {
        .pasteboardState = [this] { return pasteboard; },
        .accessibilityTrusted = [this] { return trusted; },
        .requestAccessibility = [this] { calls << QStringLiteral("requestAccessibility"); },
        .autoPaste = [this] { return autoPaste; },
        .setAutoPaste =
            [this](bool on) {
                calls << call("setAutoPaste", on);
                autoPaste = on;
            },
        .launchesAtLogin = [this] { return launchesAtLogin; },
        .setLaunchesAtLogin =
            [this](bool on) {
                // Logged before the failure is decided, so a refused change still appears in calls
                // while launchesAtLogin stays the same.
                calls << call("setLaunchesAtLogin", on);
                if (launchAtLoginFails)
                    return false;
                launchesAtLogin = on;
                return true;
            },
        .shortcutKeys = [this] { return shortcutKeys; },
        .session = session,
        .copyText = [this](const QString &text) { copied << text; },
        .saveFailure = [this] { return saveFailure; },
    };
}
