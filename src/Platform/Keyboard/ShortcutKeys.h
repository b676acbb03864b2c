#pragma once

#include "Platform/Keyboard/Shortcut.h"

#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <optional>

// The one table between a stored combination (macOS virtual key code, Carbon modifier bits) and
// what the desktop and the views use: the XKB keysym of the key, the core X modifier mask of
// each modifier, and the symbols the models show (⌃ ⌥ ⇧ ⌘ and the key).
namespace ShortcutKeys {

struct Key {
    int carbonKeyCode;
    std::uint32_t keysym;
    QStringView label;
};

struct Modifier {
    int carbonModifier;
    std::uint16_t x11Mask;
    QStringView symbol;
};

// The key of a virtual key code; nothing for a code the table does not know.
std::optional<Key> key(int carbonKeyCode);

// The X modifier mask of a Carbon modifier mask (Command is Ctrl, Control is Super, Option is
// Alt, Shift is Shift); bits the table does not know are dropped.
std::uint16_t x11Modifiers(int carbonModifiers);

// The symbols of the modifiers in a Carbon mask, one each, in the order ⌃ ⌥ ⇧ ⌘; bits the table
// does not know are dropped.
QStringList modifierSymbols(int carbonModifiers);

// One string per modifier in the order ⌃ ⌥ ⇧ ⌘, then the key's label ("⌃", "⌘", "V");
// empty when the key is unknown.
QStringList keycaps(const Shortcut &shortcut);

// The keycaps, but for a key the table does not know the modifiers' symbols stay ("⌥", "⌘"),
// so that a combination whose key this desktop cannot name still shows what it holds.
QStringList keycapsKeepingModifiers(const Shortcut &shortcut);

// The keycaps joined ("⌃⌘V"); empty when the key is unknown.
QString displayString(const Shortcut &shortcut);

// The combination in words, as its caps name it on this desktop ("Ctrl+Super+V"); for a key the
// table does not know, its modifiers alone ("Ctrl+Alt").
QString combinationName(const Shortcut &shortcut);

// The combination in the words of the freedesktop shortcuts specification, which the desktop's
// GlobalShortcuts portal takes as a preferred trigger: the modifiers CTRL, ALT, SHIFT, LOGO in
// that order, then the key's XKB keysym name ("CTRL+LOGO+v"); empty for a key the table does not
// know.
QString portalTrigger(const Shortcut &shortcut);

} // namespace ShortcutKeys
