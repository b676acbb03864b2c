#pragma once

#include <optional>

// The keys the history and menu-bar models react to, named by their macOS virtual key codes: the
// models' key tables are written in these codes, and the windows translate Qt's key events into
// them through fromQtKey() alone.
namespace KeyCodes {

inline constexpr int returnKey = 36;
inline constexpr int space = 49;
// The key Qt calls Backspace.
inline constexpr int deleteBackward = 51;
inline constexpr int escape = 53;
inline constexpr int keypadEnter = 76;
inline constexpr int home = 115;
inline constexpr int pageUp = 116;
// The key Qt calls Delete.
inline constexpr int deleteForward = 117;
inline constexpr int end = 119;
inline constexpr int pageDown = 121;
inline constexpr int downArrow = 125;
inline constexpr int upArrow = 126;

// The virtual key code of a Qt key (QKeyEvent::key()); nothing for a key the models never look
// at. The keypad's Enter arrives as Qt::Key_Enter, and the keypad's arrows, Home, End and page
// keys (Num Lock off) as the main keys with the keypad modifier, which the codes do not tell
// apart either: the key alone decides.
std::optional<int> fromQtKey(int qtKey);

} // namespace KeyCodes
