#pragma once

#include "Platform/Freedesktop/TerminalApplications.h"
#include "Platform/Session/SessionCapabilities.h"

#include <QString>

// Every sentence the Settings window, the setup guide and the history panel say about what works
// in the running session: which copies are read, where the shortcut reaches, where Ctrl+V is
// pressed. One place, so that no window promises "every app" where the session keeps the
// application from some of them.
namespace SessionTexts {

// How a sentence is shown: as good news, as something for the user to look at, or plainly.
enum class Tone { success, needsYou, muted };

struct Line {
    QString text;
    Tone tone = Tone::muted;
    friend bool operator==(const Line &, const Line &) = default;
};

// A card of the Permissions page: what the session gives, and its short status.
struct Card {
    QString detail;
    QString status;
    bool needsYou = false;
    friend bool operator==(const Card &, const Card &) = default;
};

// The command a desktop's own key binding runs to open the history.
QString desktopCommand();

// General page, the "Open the history" row.
QString generalShortcutDetail(const SessionCapabilities &session);
// Shortcut page, under its title.
QString shortcutPageSubtitle(const SessionCapabilities &session);
// Shortcut page, the "Open the history" row while a shortcut is set.
QString shortcutReach(const SessionCapabilities &session);
// Where the shortcut cannot reach every window: how to bind desktopCommand() in the desktop's
// own keyboard settings. Empty where the shortcut already works everywhere.
QString desktopBindingHint(const SessionCapabilities &session);

// General page, under the "Paste automatically" switch while keystrokes can be posted.
QString pasteSwitchDetail(const SessionCapabilities &session);

// Permissions page, reading what others copy (allowed: whether any copy can be read at all).
Card clipboardCard(bool allowed, const SessionCapabilities &session);
// Permissions page, pressing Ctrl+V for the user (trusted: whether any keystroke can be posted).
Card pastingCard(bool trusted, const SessionCapabilities &session);

// Setup guide, the line naming the kind of session and how its clipboard is read.
QString guideSessionLine(const SessionCapabilities &session);
// Setup guide, the welcome step's line under the launch-at-login switch.
QString guideLaunchAtLoginDetail(const SessionCapabilities &session);
// Setup guide, the welcome step's line under the shortcut's caps while one is set.
QString guideShortcutHint(const SessionCapabilities &session);
// Setup guide, the clipboard step's status.
Line guideClipboardStatus(bool allowed, const SessionCapabilities &session);
// Setup guide, the automatic-pasting step's status; autoPaste is the stored preference.
Line guideAutoPasteStatus(bool trusted, bool autoPaste, const SessionCapabilities &session);

// The notice after a choice that was only copied, naming the key the target pastes with.
QString copiedOnlyNotice(TerminalApplications::PasteKey key);

} // namespace SessionTexts
