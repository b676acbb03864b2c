/*
 * Builds the record of closures through which the settings model reads and changes preferences,
 * shortcuts, launch at login and updates without holding those services itself. Most closures ask
 * their service at the moment of the call, whereas the support folder is fixed when the record is
 * made. They hold the defaults, stores and platform objects by reference, so these must outlive
 * the record. The login item is shared instead, and stays alive as long as a closure that uses it
 * does.
 */
#include "Settings/SettingsWindowController.h"

#include "Platform/Freedesktop/LoginItem.h"
#include "Platform/Interfaces/DesktopOpener.h"
#include "Platform/Interfaces/GlobalShortcuts.h"
#include "Platform/Interfaces/PasteKeystroke.h"
#include "Platform/Process/Defaults.h"
#include "Platform/Support/Async.h"
#include "Services/ClipboardMonitor.h"
#include "Services/HistoryStore.h"
#include "Services/ShortcutNames.h"
#include "Settings/SettingsLogging.h"
#include "Support/Preferences.h"
#include "Support/Recording.h"
#include "Support/SoftwareUpdates.h"

#include <QClipboard>
#include <QGuiApplication>

#include <variant>

namespace {

// Makes a new snapshot at each call, so a change to the defaults shows in the next snapshot and
// not in one already handed out.
SettingsPreferences readPreferences(const Defaults &defaults)
{
    return SettingsPreferences {
        .recordingEnabled = defaults.boolValue(Preferences::recordingEnabled),
        .historyCap = Preferences::historyCapLimit(defaults),
        .autoPaste = defaults.boolValue(Preferences::autoPaste),
        .automaticUpdateChecks = Preferences::automaticUpdateChecksOn(defaults),
    };
}

} // namespace

SettingsServices SettingsWindowController::live(HistoryStore &history, ClipboardMonitor &monitor,
    SoftwareUpdates &updates, const System &system, std::shared_ptr<LoginItem> loginItem)
{
    // These locals let the closures capture the objects one by one. A reference captured by
    // reference stays bound to the object it names after this function returns, whereas capturing
    // system that way would tie the closures to the caller's struct.
    Defaults &defaults = system.defaults;
    NotificationCenter &notifications = system.notifications;
    GlobalShortcuts &shortcuts = system.shortcuts;
    PasteKeystroke &keystroke = system.keystroke;
    DesktopOpener &opener = system.opener;

    SettingsServices services;
    services.preferences = [&defaults] { return readPreferences(defaults); };
    services.save = [&defaults, &notifications, &history](const SettingsChange &change) {
        // The variant's current alternative picks the branch at compile time. The final else takes
        // whatever the tests above did not match and writes the update-check switch, so a new kind
        // of change needs its own branch before it.
        std::visit(
            [&](const auto &value) {
                using Change = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<Change, SettingsChange::Recording>) {
                    Recording::setEnabled(value.on, defaults, notifications);
                } else if constexpr (std::is_same_v<Change, SettingsChange::HistoryCap>) {
                    defaults.setInteger(Preferences::historyCap, value.cap);
                    // The new cap is stored before the prune is handed over, so the two steps must
                    // keep this order for the prune to find it.
                    Async::onMainThread([&history] { return history.pruneToCap(); }, lcSettings());
                } else if constexpr (std::is_same_v<Change, SettingsChange::AutoPaste>) {
                    defaults.setBool(Preferences::autoPaste, value.on);
                } else {
                    defaults.setBool(Preferences::automaticUpdateChecks, value.on);
                }
            },
            change.value);
    };
    services.accessibilityTrusted = [&keystroke] { return keystroke.isTrusted(); };
    // XTEST needs no permission: the prompt only asks again whether the server offers it.
    services.requestAccessibility = [&keystroke] { keystroke.isTrustedWithPrompt(); };
    services.pasteboardAccess = [&monitor] { return monitor.accessState(); };
    services.launchAtLogin = [loginItem] { return loginItem->isOn(); };
    // setOn answers with an error text or with nothing, so the caller gets true on success. The
    // text itself goes to the log; the caller learns only that the change failed.
    services.setLaunchAtLogin = [loginItem](bool on) {
        const std::optional<QString> error = loginItem->setOn(on);
        if (error)
            qCWarning(lcSettings, "Could not turn launch at login %s: %s", on ? "on" : "off",
                qPrintable(*error));
        return !error;
    };
    services.openHistoryShortcut
        = [&shortcuts] { return shortcuts.shortcut(ShortcutNames::openHistory()); };
    // An empty optional is a choice of its own: it turns the shortcut off, while the reset below
    // is a separate request.
    services.setOpenHistoryShortcut = [&shortcuts](const std::optional<Shortcut> &shortcut) {
        if (shortcut)
            shortcuts.setShortcut(ShortcutNames::openHistory(), *shortcut);
        else
            shortcuts.turnOff(ShortcutNames::openHistory());
    };
    services.resetOpenHistoryShortcut
        = [&shortcuts] { shortcuts.reset(ShortcutNames::openHistory()); };
    // Uses disable and enable rather than turnOff and setShortcut, so resuming needs no shortcut
    // passed back in.
    services.pauseHotkeys = [&shortcuts](bool paused) {
        if (paused)
            shortcuts.disable(ShortcutNames::openHistory());
        else
            shortcuts.enable(ShortcutNames::openHistory());
    };
    services.supportFolder = QUrl::fromLocalFile(system.supportFolder);
    services.diskUse = [&history]() -> QCoro::Task<std::optional<qint64>> {
        co_return co_await history.diskUse();
    };
    services.open = [&opener](const QUrl &url) { opener.openUrl(url); };
    services.checkForUpdates = [&updates] { updates.checkForUpdates(); };
    services.rememberPage = [&defaults](SettingsPage page) {
        defaults.setString(Preferences::settingsPage, SettingsPages::rawValue(page));
    };
    services.isShortcutTaken
        = [&shortcuts](const Shortcut &shortcut) { return shortcuts.isTaken(shortcut); };
    services.saveFailure = [&defaults] { return defaults.writeFailure(); };
    services.session = system.session;
    services.configureDesktopShortcut = system.configureDesktopShortcut;
    services.copyText = [](const QString &text) { QGuiApplication::clipboard()->setText(text); };
    return services;
}
