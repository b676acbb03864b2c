#pragma once

#include "Platform/Keyboard/Shortcut.h"
#include "Platform/Session/SessionCapabilities.h"
#include "Services/ClipboardMonitor.h"
#include "Settings/SettingsChange.h"
#include "Settings/SettingsPage.h"
#include "Settings/SettingsPreferences.h"

#include <QUrl>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

// Everything the Settings model asks of the system, so that the model runs as well over
// substitutes. Every callable is called on the main thread only; the Settings window builds the
// one live record.
struct SettingsServices {
    // The four preferences as stored now.
    std::function<SettingsPreferences()> preferences;
    // Stores one preference.
    std::function<void(const SettingsChange &)> save;
    // Whether the application may press keys in other applications now.
    std::function<bool()> accessibilityTrusted;
    // Asks the desktop to let the application press keys, where the desktop can ask.
    std::function<void()> requestAccessibility;
    // Whether copies made in other applications can be read now.
    std::function<ClipboardMonitor::AccessState()> pasteboardAccess;
    // Whether the application starts at login.
    std::function<bool()> launchAtLogin;
    // Makes the application start at login (true) or not (false); false when that failed.
    std::function<bool(bool on)> setLaunchAtLogin;
    // The stored shortcut that opens the history; nothing while it is off.
    std::function<std::optional<Shortcut>()> openHistoryShortcut;
    // Stores a new shortcut; nothing turns the shortcut off.
    std::function<void(const std::optional<Shortcut> &)> setOpenHistoryShortcut;
    // Restores the default shortcut (Ctrl+Super+V).
    std::function<void()> resetOpenHistoryShortcut;
    // true stops the shortcut from opening the history, false lets it work again.
    std::function<void(bool paused)> pauseHotkeys;
    // The folder that holds the history.
    QUrl supportFolder;
    // The bytes the history takes on disk; nothing when it cannot be measured.
    std::function<QCoro::Task<std::optional<qint64>>()> diskUse;
    // Opens a URL or a folder with the desktop's handler.
    std::function<void(const QUrl &)> open;
    // Starts a manual update check.
    std::function<void()> checkForUpdates;
    // Remembers the page shown, for the next time the window is built.
    std::function<void(SettingsPage)> rememberPage;
    // Whether another application already holds a combination, asked afresh at every press the
    // recorder judges.
    std::function<bool(const Shortcut &)> isShortcutTaken;
    // Why the last write of the settings did not reach the disk; nothing when it did.
    std::function<std::optional<QString>()> saveFailure;
    // The kind of desktop session the application runs in and what it lets the application do
    // now (the desktop's portal may bind the shortcut, or drop it, while the application runs).
    std::function<SessionCapabilities()> session;
    // Opens the desktop's own dialog for the shortcut it holds, where its portal offers one.
    std::function<void()> configureDesktopShortcut;
    // Puts a text on the clipboard, for the user to paste elsewhere.
    std::function<void(const QString &)> copyText;
};
