#pragma once

#include <optional>

// One key press as the Settings window hands it to the shortcut recorder, already translated
// from the desktop's key event.
struct ShortcutKeyPress {
    // The macOS virtual key code of the key; nothing for a key the shortcut table does not know.
    std::optional<int> keyCode;
    // The modifiers held, as Carbon bits (Shortcut::Modifier); other bits are ignored.
    int carbonModifiers = 0;
    // Whether the key itself is a modifier or lock key (Ctrl, Shift, Alt, Super, AltGr, Caps
    // Lock, Num Lock).
    bool isModifierKey = false;
};
