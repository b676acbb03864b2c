/*
 * Translates the raw X keycode and modifier state of a key event into the terms of the shortcut
 * table. A keycode first becomes its unshifted keysym, which carbonKeyCode() looks up in
 * ShortcutKeys and isModifierKey() tests against the modifier keysyms; carbonModifiers() works on
 * the state alone and needs no display. Nothing is kept between calls.
 */
#include "Platform/X11/X11KeyPress.h"

#include "Platform/Keyboard/ShortcutKeys.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <X11/keysym.h>
#include <xcb/xcb_keysyms.h>

#include <array>
#include <memory>

namespace X11KeyPress {

namespace {

// The table's virtual key codes all lie below this.
constexpr int kCarbonKeyCodeCount = 128;

xcb_keysym_t unshiftedKeysym(std::uint32_t keycode)
{
    const auto *x11
        = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    // X keycodes have eight bits; without the range check the cast below would turn 294 into 38, a
    // different key.
    if (!x11 || !x11->connection() || keycode > 255)
        return XCB_NO_SYMBOL;
    // Read afresh at each press, so a keyboard layout switched meanwhile counts.
    const std::unique_ptr<xcb_key_symbols_t, decltype(&xcb_key_symbols_free)> symbols(
        xcb_key_symbols_alloc(x11->connection()), &xcb_key_symbols_free);
    if (!symbols)
        return XCB_NO_SYMBOL;
    return xcb_key_symbols_get_keysym(symbols.get(), xcb_keycode_t(keycode), 0);
}

} // namespace

std::optional<int> carbonKeyCode(std::uint32_t keycode)
{
    const xcb_keysym_t keysym = unshiftedKeysym(keycode);
    if (keysym == XCB_NO_SYMBOL)
        return std::nullopt;
    // Searches the table backwards, from keysym to code; should two codes share a keysym, the
    // lower one wins.
    for (int code = 0; code < kCarbonKeyCodeCount; ++code) {
        const std::optional<ShortcutKeys::Key> key = ShortcutKeys::key(code);
        if (key && key->keysym == keysym)
            return code;
    }
    return std::nullopt;
}

bool isModifierKey(std::uint32_t keycode)
{
    const xcb_keysym_t keysym = unshiftedKeysym(keycode);
    // The range from Shift_L to Hyper_R also takes in Control, Caps Lock, Shift Lock, Meta, Alt
    // and Super.
    return (keysym >= XK_Shift_L && keysym <= XK_Hyper_R) || keysym == XK_Num_Lock
        || keysym == XK_Scroll_Lock || keysym == XK_Mode_switch || keysym == XK_ISO_Level3_Shift
        || keysym == XK_ISO_Level5_Shift;
}

int carbonModifiers(std::uint32_t x11State)
{
    constexpr std::array carbonBits {
        Shortcut::command, Shortcut::shift, Shortcut::option, Shortcut::control};
    int modifiers = 0;
    for (const int bit : carbonBits) {
        if (x11State & ShortcutKeys::x11Modifiers(bit))
            modifiers |= bit;
    }
    return modifiers;
}

} // namespace X11KeyPress
