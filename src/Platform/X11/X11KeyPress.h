#pragma once

#include <cstdint>
#include <optional>

// A key press of one of our windows, as the shortcut table names it: Qt reports the X keycode
// and the X modifier state of the event (QKeyEvent::nativeScanCode, nativeModifiers).
namespace X11KeyPress {

// The virtual key code of the keycode's unshifted keysym (Shift+1 arrives as "exclam", and the
// key is still 1); nothing when the table has no such key or Qt runs on no X display.
std::optional<int> carbonKeyCode(std::uint32_t keycode);

// Whether the keycode types a modifier or lock key (Shift, Ctrl, Alt, Super, Hyper, Meta,
// AltGr, the locks).
bool isModifierKey(std::uint32_t keycode);

// The Carbon modifier bits of an X modifier state, by the table's mapping (Ctrl is Command,
// Super is Control, Alt is Option); the locks and other bits are dropped.
int carbonModifiers(std::uint32_t x11State);

} // namespace X11KeyPress
