/*
 * Looks stored shortcuts up in fixed tables and builds from them what X11, the views and the
 * portal need. The modifier tables are walked from top to bottom with each row's bit tested
 * against the mask, so the order of the rows is the order of the output. The text functions build
 * on one another: keycapsKeepingModifiers() makes the caps, keycaps() adds the demand for a known
 * key, and displayString() and combinationName() join the results. Of these, combinationName()
 * alone passes the symbols through KeycapNames, which renames and reorders them for Linux.
 */
#include "Platform/Keyboard/ShortcutKeys.h"

#include "Platform/Keyboard/KeycapNames.h"

#include <array>

// Protocol constants only; kept after the Qt headers because they define plain macros.
#include <X11/X.h>
#include <X11/keysym.h>

namespace ShortcutKeys {

namespace {

// The codes follow no order, so key() searches the rows one by one. Letters carry the lowercase
// keysyms although their labels are capitals, and keysymName() relies on that lowercase range.
constexpr std::array kKeys = {
    Key {0x00, XK_a, u"A"},
    Key {0x0B, XK_b, u"B"},
    Key {0x08, XK_c, u"C"},
    Key {0x02, XK_d, u"D"},
    Key {0x0E, XK_e, u"E"},
    Key {0x03, XK_f, u"F"},
    Key {0x05, XK_g, u"G"},
    Key {0x04, XK_h, u"H"},
    Key {0x22, XK_i, u"I"},
    Key {0x26, XK_j, u"J"},
    Key {0x28, XK_k, u"K"},
    Key {0x25, XK_l, u"L"},
    Key {0x2E, XK_m, u"M"},
    Key {0x2D, XK_n, u"N"},
    Key {0x1F, XK_o, u"O"},
    Key {0x23, XK_p, u"P"},
    Key {0x0C, XK_q, u"Q"},
    Key {0x0F, XK_r, u"R"},
    Key {0x01, XK_s, u"S"},
    Key {0x11, XK_t, u"T"},
    Key {0x20, XK_u, u"U"},
    Key {0x09, XK_v, u"V"},
    Key {0x0D, XK_w, u"W"},
    Key {0x07, XK_x, u"X"},
    Key {0x10, XK_y, u"Y"},
    Key {0x06, XK_z, u"Z"},
    Key {0x1D, XK_0, u"0"},
    Key {0x12, XK_1, u"1"},
    Key {0x13, XK_2, u"2"},
    Key {0x14, XK_3, u"3"},
    Key {0x15, XK_4, u"4"},
    Key {0x17, XK_5, u"5"},
    Key {0x16, XK_6, u"6"},
    Key {0x1A, XK_7, u"7"},
    Key {0x1C, XK_8, u"8"},
    Key {0x19, XK_9, u"9"},
    Key {0x1B, XK_minus, u"-"},
    Key {0x18, XK_equal, u"="},
    Key {0x21, XK_bracketleft, u"["},
    Key {0x1E, XK_bracketright, u"]"},
    Key {0x2A, XK_backslash, u"\\"},
    Key {0x29, XK_semicolon, u";"},
    Key {0x27, XK_apostrophe, u"'"},
    Key {0x2B, XK_comma, u","},
    Key {0x2F, XK_period, u"."},
    Key {0x2C, XK_slash, u"/"},
    Key {0x32, XK_grave, u"`"},
    Key {0x31, XK_space, u"Space"},
    Key {0x24, XK_Return, u"⏎"},
    Key {0x30, XK_Tab, u"⇥"},
    Key {0x33, XK_BackSpace, u"⌫"},
    Key {0x75, XK_Delete, u"⌦"},
    Key {0x35, XK_Escape, u"⎋"},
    Key {0x73, XK_Home, u"↖"},
    Key {0x77, XK_End, u"↘"},
    Key {0x74, XK_Prior, u"⇞"},
    Key {0x79, XK_Next, u"⇟"},
    Key {0x7B, XK_Left, u"←"},
    Key {0x7C, XK_Right, u"→"},
    Key {0x7D, XK_Down, u"↓"},
    Key {0x7E, XK_Up, u"↑"},
    Key {0x7A, XK_F1, u"F1"},
    Key {0x78, XK_F2, u"F2"},
    Key {0x63, XK_F3, u"F3"},
    Key {0x76, XK_F4, u"F4"},
    Key {0x60, XK_F5, u"F5"},
    Key {0x61, XK_F6, u"F6"},
    Key {0x62, XK_F7, u"F7"},
    Key {0x64, XK_F8, u"F8"},
    Key {0x65, XK_F9, u"F9"},
    Key {0x6D, XK_F10, u"F10"},
    Key {0x67, XK_F11, u"F11"},
    Key {0x6F, XK_F12, u"F12"},
    Key {0x69, XK_F13, u"F13"},
    Key {0x6B, XK_F14, u"F14"},
    Key {0x71, XK_F15, u"F15"},
    Key {0x6A, XK_F16, u"F16"},
    Key {0x40, XK_F17, u"F17"},
    Key {0x4F, XK_F18, u"F18"},
    Key {0x50, XK_F19, u"F19"},
    Key {0x5A, XK_F20, u"F20"},
};

// The keysym names of the keys that are not a letter, a digit or a function key.
struct KeysymName {
    std::uint32_t keysym;
    const char *name;
};
// A key added to kKeys that is no letter, digit or function key needs a row here as well; without
// it keysymName() returns an empty string and portalTrigger() ends in a bare "+".
constexpr std::array kKeysymNames = {
    KeysymName {XK_minus, "minus"},
    KeysymName {XK_equal, "equal"},
    KeysymName {XK_bracketleft, "bracketleft"},
    KeysymName {XK_bracketright, "bracketright"},
    KeysymName {XK_backslash, "backslash"},
    KeysymName {XK_semicolon, "semicolon"},
    KeysymName {XK_apostrophe, "apostrophe"},
    KeysymName {XK_comma, "comma"},
    KeysymName {XK_period, "period"},
    KeysymName {XK_slash, "slash"},
    KeysymName {XK_grave, "grave"},
    KeysymName {XK_space, "space"},
    KeysymName {XK_Return, "Return"},
    KeysymName {XK_Tab, "Tab"},
    KeysymName {XK_BackSpace, "BackSpace"},
    KeysymName {XK_Delete, "Delete"},
    KeysymName {XK_Escape, "Escape"},
    KeysymName {XK_Home, "Home"},
    KeysymName {XK_End, "End"},
    KeysymName {XK_Prior, "Prior"},
    KeysymName {XK_Next, "Next"},
    KeysymName {XK_Left, "Left"},
    KeysymName {XK_Right, "Right"},
    KeysymName {XK_Down, "Down"},
    KeysymName {XK_Up, "Up"},
};

QString keysymName(std::uint32_t keysym)
{
    // Letters and digits need no table, because their keysyms equal their character codes: XK_v is
    // 0x76, the character "v".
    if ((keysym >= XK_a && keysym <= XK_z) || (keysym >= XK_0 && keysym <= XK_9))
        return QString(QChar(char16_t(keysym)));
    // The function keysyms are consecutive, so the number follows from the distance to F1: XK_F5
    // lies 4 above XK_F1 and gives "F5".
    if (keysym >= XK_F1 && keysym <= XK_F35)
        return QStringLiteral("F%1").arg(keysym - XK_F1 + 1);
    for (const KeysymName &entry : kKeysymNames) {
        if (entry.keysym == keysym)
            return QString::fromLatin1(entry.name);
    }
    return {};
}

// In the order the symbols are shown.
constexpr std::array kModifiers = {
    Modifier {Shortcut::control, Mod4Mask, u"⌃"},
    Modifier {Shortcut::option, Mod1Mask, u"⌥"},
    Modifier {Shortcut::shift, ShiftMask, u"⇧"},
    Modifier {Shortcut::command, ControlMask, u"⌘"},
};

} // namespace

// The entry is returned as a copy. Its label views a string literal, so the copy may be kept for
// as long as the caller likes.
std::optional<Key> key(int carbonKeyCode)
{
    for (const Key &entry : kKeys) {
        if (entry.carbonKeyCode == carbonKeyCode)
            return entry;
    }
    return std::nullopt;
}

std::uint16_t x11Modifiers(int carbonModifiers)
{
    std::uint16_t mask = 0;
    // Each bit is translated by itself: Command and Shift, 256 + 512 = 768, give ControlMask |
    // ShiftMask, which is 4 | 1 = 5.
    for (const Modifier &modifier : kModifiers) {
        if (carbonModifiers & modifier.carbonModifier)
            mask |= modifier.x11Mask;
    }
    return mask;
}

QStringList modifierSymbols(int carbonModifiers)
{
    QStringList symbols;
    // Walking the table rather than the mask fixes the order and gives each symbol at most once:
    // 4096 + 256 yields ⌃, then ⌘.
    for (const Modifier &modifier : kModifiers) {
        if (carbonModifiers & modifier.carbonModifier)
            symbols << modifier.symbol.toString();
    }
    return symbols;
}

QStringList keycaps(const Shortcut &shortcut)
{
    // Code 0 is a real key, the A, so an unknown key shows by the failed lookup and not by a zero
    // code.
    if (!key(shortcut.carbonKeyCode))
        return {};
    return keycapsKeepingModifiers(shortcut);
}

QStringList keycapsKeepingModifiers(const Shortcut &shortcut)
{
    QStringList caps = modifierSymbols(shortcut.carbonModifiers);
    // An unknown key adds no cap, so with no known modifier either the list is empty.
    if (const std::optional<Key> pressed = key(shortcut.carbonKeyCode))
        caps << pressed->label.toString();
    return caps;
}

QString displayString(const Shortcut &shortcut)
{
    // An unknown key gives an empty list, and joining that gives an empty string.
    return keycaps(shortcut).join(QString());
}

QString combinationName(const Shortcut &shortcut)
{
    // The modifiers stand first in the list, as combination() needs, since it sorts the leading
    // ones alone. ⌃ ⌘ V arrives in that order and leaves as Ctrl, Super, V.
    return KeycapNames::combination(keycapsKeepingModifiers(shortcut)).join(u'+');
}

QString portalTrigger(const Shortcut &shortcut)
{
    const std::optional<Key> pressed = key(shortcut.carbonKeyCode);
    if (!pressed)
        return {};
    // Command is Ctrl and Control is Super, as everywhere on this desktop.
    static constexpr std::array modifiers
        = {std::pair {Shortcut::command, "CTRL"}, std::pair {Shortcut::option, "ALT"},
            std::pair {Shortcut::shift, "SHIFT"}, std::pair {Shortcut::control, "LOGO"}};
    // The order comes from the local table, not from kModifiers: code 0x09 with 4096 + 256 gives
    // "CTRL", "LOGO", "v".
    QStringList parts;
    for (const auto &[carbon, name] : modifiers) {
        if (shortcut.carbonModifiers & carbon)
            parts << QString::fromLatin1(name);
    }
    // The name is taken from the keysym and not from the label, so a letter comes out lowercase.
    parts << keysymName(pressed->keysym);
    return parts.join(u'+');
}

} // namespace ShortcutKeys
