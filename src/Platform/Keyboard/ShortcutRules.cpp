/*
 * Judges a combination by its modifier bits and by whether ShortcutKeys knows its key.
 */
#include "Platform/Keyboard/ShortcutRules.h"

#include "Platform/Keyboard/ShortcutKeys.h"

namespace ShortcutRules {

namespace {
constexpr int kCommandModifiers = Shortcut::command | Shortcut::option | Shortcut::control;
}

std::optional<Refusal> refusal(const Shortcut &shortcut)
{
    const int modifiers = shortcut.carbonModifiers & judgedModifiers;
    if ((modifiers & kCommandModifiers) == 0 || !ShortcutKeys::key(shortcut.carbonKeyCode))
        return Refusal::needsCommandModifier;
    // An exact comparison, so Command with Shift (768) passes; the masking above keeps stray bits
    // from hiding a plain Command.
    if (modifiers == Shortcut::command)
        return Refusal::belongsToApps;
    return std::nullopt;
}

} // namespace ShortcutRules
