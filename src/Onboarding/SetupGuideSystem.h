#pragma once

#include "Platform/Session/SessionCapabilities.h"
#include "Services/ClipboardMonitor.h"

#include <QStringList>

#include <functional>
#include <optional>

class Defaults;
class GlobalShortcuts;
class LoginItem;
class PasteKeystroke;

// Everything the setup guide reads and changes in the system, so that its model runs as well over
// substitutes. Every callable is called on the main thread only.
struct SetupGuideSystem {
    // Whether copies made in other applications can be read now.
    std::function<ClipboardMonitor::AccessState()> pasteboardState;
    // Whether the application may press keys in other applications now.
    std::function<bool()> accessibilityTrusted;
    // Asks the desktop to let the application press keys, where the desktop can ask.
    std::function<void()> requestAccessibility;
    // The "autoPaste" preference as stored now.
    std::function<bool()> autoPaste;
    // Stores the "autoPaste" preference.
    std::function<void(bool on)> setAutoPaste;
    // Whether the application starts at login.
    std::function<bool()> launchesAtLogin;
    // Makes the application start at login (true) or not (false); false when that failed.
    std::function<bool(bool on)> setLaunchesAtLogin;
    // The keycap symbols of the shortcut that opens the history ("⌃", "⌘", "V"); nothing while
    // no shortcut is set.
    std::function<std::optional<QStringList>()> shortcutKeys;
    // The kind of desktop session the application runs in and what it lets the application do.
    SessionCapabilities session;
    // Puts a text on the clipboard, for the user to paste elsewhere.
    std::function<void(const QString &)> copyText;
    // Why the last write of the settings did not reach the disk; nothing when it did.
    std::function<std::optional<QString>()> saveFailure;

    // The one record over the running desktop.
    static SetupGuideSystem live(const ClipboardMonitor &monitor, PasteKeystroke &keystroke,
        Defaults &defaults, GlobalShortcuts &shortcuts, const LoginItem &loginItem,
        const SessionCapabilities &session);
};
