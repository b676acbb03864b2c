#pragma once

#include <QString>

#include <array>

class Defaults;

// The user-defaults keys the application reads before the user has chosen anything, and their
// registered values.
namespace Preferences {

inline const QString historyCap = QStringLiteral("historyCap");
inline const QString autoPaste = QStringLiteral("autoPaste");
inline const QString recordingEnabled = QStringLiteral("recordingEnabled");
inline const QString hasCompletedOnboarding = QStringLiteral("hasCompletedOnboarding");
// The raw value of the Settings page shown last ("general", "permissions", ...); not registered.
inline const QString settingsPage = QStringLiteral("settingsPage");
// Not registered: the updater, Settings and the update window each read it as they need.
inline const QString automaticUpdateChecks = QStringLiteral("automaticUpdateChecks");
// The end of the last update cycle that was not vetoed; absent until one has finished.
inline const QString lastUpdateCheck = QStringLiteral("lastUpdateCheck");
// The build the user chose to skip; scheduled checks do not offer it again.
inline const QString skippedUpdateBuild = QStringLiteral("skippedUpdateBuild");
// The desktop portal's restore token for the user's grant of automatic pasting in a Wayland
// session, which restores the grant at the next start without the portal's dialog; absent until
// the user grants it. A handle of the grant, not a secret.
inline const QString pastingRestoreToken = QStringLiteral("pastingRestoreToken");

// The history limits offered in Settings, in the order shown.
inline constexpr std::array<int, 5> historyCapChoices {100, 250, 500, 1000, 2000};

// Registers historyCap 500, autoPaste false, recordingEnabled true and hasCompletedOnboarding
// false. Called first thing at launch, before anything reads a default.
void registerDefaults(Defaults &defaults);

// The most unpinned items the history keeps: the stored limit, 500 when it is absent or not a
// whole number from 1 up (logged once, as Defaults logs an unreadable value).
int historyCapLimit(const Defaults &defaults);

// Whether scheduled update checks are on: the stored choice, on when absent or unreadable.
bool automaticUpdateChecksOn(const Defaults &defaults);

} // namespace Preferences
