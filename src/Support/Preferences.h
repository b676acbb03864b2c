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

// The history limits offered in Settings, in the order shown.
inline constexpr std::array<int, 5> historyCapChoices {100, 250, 500, 1000, 2000};

// Registers historyCap 500, autoPaste false, recordingEnabled true and hasCompletedOnboarding
// false. Called first thing at launch, before anything reads a default.
void registerDefaults(Defaults &defaults);

} // namespace Preferences
