/*
 * Fills a record with callbacks that capture this object, so they read and change its fields when
 * they are called, not when the record is made. Apart from saveFailure, session and copyText, they
 * first append their name to calls, which gives a test one order across reads and changes. Changes
 * a test needs to inspect are also kept as values in lists of their own.
 */
#include "TestSupport/FakeSettingsServices.h"

SettingsServices FakeSettingsServices::services()
{
    SettingsServices services;
    services.preferences = [this] {
        calls << QStringLiteral("preferences");
        return preferences;
    };
    // Only records the change; preferences stays as it was until the test sets it.
    services.save = [this](const SettingsChange &change) {
        calls << QStringLiteral("save");
        saved << change;
    };
    services.accessibilityTrusted = [this] {
        calls << QStringLiteral("accessibilityTrusted");
        return trusted;
    };
    // Leaves trusted alone, so a grant has to be set by the test.
    services.requestAccessibility = [this] { calls << QStringLiteral("requestAccessibility"); };
    services.pasteboardAccess = [this] {
        calls << QStringLiteral("pasteboardAccess");
        return access;
    };
    services.launchAtLogin = [this] {
        calls << QStringLiteral("launchAtLogin");
        return launchAtLogin;
    };
    // The call is logged before the failure is decided, so a failed attempt shows in calls while
    // launchAtLogin keeps its value.
    services.setLaunchAtLogin = [this](bool on) {
        calls << QStringLiteral("setLaunchAtLogin");
        if (launchAtLoginFails)
            return false;
        launchAtLogin = on;
        return true;
    };
    services.openHistoryShortcut = [this] {
        calls << QStringLiteral("openHistoryShortcut");
        return shortcut;
    };
    // An empty optional clears the shortcut, and openHistoryShortcut then returns nothing.
    services.setOpenHistoryShortcut = [this](const std::optional<Shortcut> &newShortcut) {
        calls << QStringLiteral("setOpenHistoryShortcut");
        shortcut = newShortcut;
    };
    services.resetOpenHistoryShortcut = [this] {
        calls << QStringLiteral("resetOpenHistoryShortcut");
        shortcut = defaultShortcut;
    };
    services.pauseHotkeys = [this](bool paused) {
        calls << QStringLiteral("pauseHotkeys");
        pauses << paused;
    };
    // Copied here rather than read through a callback: setting the field later does not reach a
    // record already handed out.
    services.supportFolder = supportFolder;
    // A coroutine because the service returns a task. It awaits nothing, so the task has no real
    // waiting for a test to control.
    services.diskUse = [this]() -> QCoro::Task<std::optional<qint64>> {
        calls << QStringLiteral("diskUse");
        co_return diskUse;
    };
    services.open = [this](const QUrl &url) {
        calls << QStringLiteral("open");
        opened << url;
    };
    services.checkForUpdates = [this] { calls << QStringLiteral("checkForUpdates"); };
    services.rememberPage = [this](SettingsPage page) {
        calls << QStringLiteral("rememberPage");
        remembered << page;
    };
    // Looks only in taken; the shortcut currently stored does not count unless the test lists it
    // there.
    services.isShortcutTaken = [this](const Shortcut &combination) {
        calls << QStringLiteral("isShortcutTaken");
        return taken.contains(combination);
    };
    services.saveFailure = [this] { return saveFailure; };
    services.session = [this] { return session; };
    services.configureDesktopShortcut
        = [this] { calls << QStringLiteral("configureDesktopShortcut"); };
    services.copyText = [this](const QString &text) { copied << text; };
    return services;
}
