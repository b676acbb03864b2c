#pragma once

#include "Platform/Keyboard/Shortcut.h"

#include <optional>

// What makes a combination fit to be grabbed system-wide. The recorder judges a new combination
// by these rules, and a stored one is judged again before it is grabbed, so that a hand-edited
// settings file cannot take a key that typing needs.
namespace ShortcutRules {

enum class Refusal {
    // No Ctrl, Alt or Super, or a key this desktop does not know: typing would open the history.
    needsCommandModifier,
    // Ctrl alone: the applications use those combinations for their own commands.
    belongsToApps,
};

// The modifiers the rules look at; Caps Lock, Num Lock and the rest are ignored.
inline constexpr int judgedModifiers
    = Shortcut::command | Shortcut::shift | Shortcut::option | Shortcut::control;

// Why the combination may not be a global shortcut; nothing when it may.
std::optional<Refusal> refusal(const Shortcut &shortcut);

} // namespace ShortcutRules
