/*
 * Sends a paste chord to the focused window as synthetic key events through XTEST. post() opens a
 * connection for the one keystroke, reads the current keyboard map, asks the target which chord it
 * pastes with and turns that into keycodes. Only then does it touch the keyboard: held modifiers
 * go up, the chord is pressed and released, and the modifiers go down again. isTrusted() makes the
 * same check for the extension, but keeps its answer.
 */
#include "Platform/X11/X11PasteKeystroke.h"

#include "Platform/Freedesktop/TerminalApplications.h"
#include "Platform/X11/X11ClientConnection.h"

#include <X11/keysym.h>
#include <xcb/xcb_keysyms.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace {

bool offersXTest(const X11ClientConnection &connection)
{
    // xcb caches this reply and owns it, so it must not be freed or put into an XcbReply.
    const xcb_query_extension_reply_t *extension
        = xcb_get_extension_data(connection.get(), &xcb_test_id);
    return extension && extension->present;
}

// The keyboard map as the server has it now, so that a layout that moves V still gets Ctrl+V.
class KeyboardMap final {
public:
    explicit KeyboardMap(xcb_connection_t *connection)
        : m_symbols(xcb_key_symbols_alloc(connection))
    {
    }
    ~KeyboardMap() { xcb_key_symbols_free(m_symbols); }
    KeyboardMap(const KeyboardMap &) = delete;
    KeyboardMap &operator=(const KeyboardMap &) = delete;

    std::optional<xcb_keycode_t> keycode(xcb_keysym_t keysym) const
    {
        if (!m_symbols)
            return std::nullopt;
        // The list belongs to the caller and ends with XCB_NO_SYMBOL, so a first entry of that
        // value means that no key types the keysym. Of several keys the first is taken.
        const XcbReply<xcb_keycode_t> keycodes(xcb_key_symbols_get_keycode(m_symbols, keysym));
        if (!keycodes || *keycodes == XCB_NO_SYMBOL)
            return std::nullopt;
        return *keycodes;
    }

    // Pressing a lock key again would toggle its lock, so lock keys are left as they are.
    bool isLockKey(xcb_keycode_t keycode) const
    {
        const xcb_keysym_t keysym
            = m_symbols ? xcb_key_symbols_get_keysym(m_symbols, keycode, 0) : 0;
        return keysym == XK_Caps_Lock || keysym == XK_Shift_Lock || keysym == XK_Num_Lock
            || keysym == XK_Scroll_Lock;
    }

private:
    xcb_key_symbols_t *m_symbols;
};

using KeyState = std::array<uint8_t, 32>;

KeyState pressedKeys(const X11ClientConnection &connection)
{
    // Starts with no key down, so if the query fails no modifier is released or pressed again.
    KeyState keys {};
    const XcbReply<xcb_query_keymap_reply_t> keymap(
        xcb_query_keymap_reply(connection.get(), xcb_query_keymap(connection.get()), nullptr));
    if (keymap)
        std::copy(std::begin(keymap->keys), std::end(keymap->keys), keys.begin());
    return keys;
}

bool isDown(const KeyState &keys, xcb_keycode_t keycode)
{
    // One bit for each keycode: 37 is bit 5 of byte 4.
    return keys[keycode / 8] & (1 << (keycode % 8));
}

std::vector<xcb_keycode_t> modifierKeycodes(
    const X11ClientConnection &connection, const KeyboardMap &keyboard)
{
    std::vector<xcb_keycode_t> modifiers;
    const XcbReply<xcb_get_modifier_mapping_reply_t> mapping(xcb_get_modifier_mapping_reply(
        connection.get(), xcb_get_modifier_mapping(connection.get()), nullptr));
    if (!mapping)
        return modifiers;
    const xcb_keycode_t *keycodes = xcb_get_modifier_mapping_keycodes(mapping.get());
    const int count = xcb_get_modifier_mapping_keycodes_length(mapping.get());
    // The mapping is a flat table with a row of keycodes for each modifier, and unused places hold
    // 0. A key listed under two modifiers is kept once, so that it is released and pressed again
    // just once.
    for (int index = 0; index < count; ++index) {
        const xcb_keycode_t keycode = keycodes[index];
        if (keycode != XCB_NO_SYMBOL && !keyboard.isLockKey(keycode)
            && std::find(modifiers.begin(), modifiers.end(), keycode) == modifiers.end())
            modifiers.push_back(keycode);
    }
    return modifiers;
}

void fakeKey(const X11ClientConnection &connection, uint8_t type, xcb_keycode_t keycode)
{
    // XTEST reads the time as a delay, so XCB_CURRENT_TIME, which is 0, means at once. The request
    // is only queued here; post() syncs after the last one.
    xcb_test_fake_input(connection.get(), type, keycode, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
}

// Lets go of the modifier keys that are down, so that they do not join the chord, and returns
// them to be pressed again afterwards. The server applies a release from XTEST also to a key
// that the keyboard itself holds, and the user's own release later lets go of it again.
std::vector<xcb_keycode_t> releaseHeldModifiers(
    const X11ClientConnection &connection, const KeyboardMap &keyboard)
{
    std::vector<xcb_keycode_t> held;
    const KeyState pressed = pressedKeys(connection);
    for (const xcb_keycode_t keycode : modifierKeycodes(connection, keyboard)) {
        if (isDown(pressed, keycode)) {
            fakeKey(connection, XCB_KEY_RELEASE, keycode);
            held.push_back(keycode);
        }
    }
    return held;
}

// The keys of the chord in the order they are pressed; none when the keyboard map lacks one.
std::optional<std::vector<xcb_keycode_t>> chordOf(
    TerminalApplications::PasteKey key, const KeyboardMap &keyboard)
{
    using PasteKey = TerminalApplications::PasteKey;
    std::vector<xcb_keysym_t> keysyms;
    switch (key) {
    case PasteKey::controlV:
        keysyms = {XK_Control_L, XK_v};
        break;
    case PasteKey::controlShiftV:
        keysyms = {XK_Control_L, XK_Shift_L, XK_v};
        break;
    case PasteKey::shiftInsertFromPrimary:
        keysyms = {XK_Shift_L, XK_Insert};
        break;
    }
    std::vector<xcb_keycode_t> chord;
    for (const xcb_keysym_t keysym : keysyms) {
        const std::optional<xcb_keycode_t> keycode = keyboard.keycode(keysym);
        // One missing key gives up the whole chord, since pressing the rest would type something
        // else.
        if (!keycode)
            return std::nullopt;
        chord.push_back(*keycode);
    }
    return chord;
}

} // namespace

X11PasteKeystroke::X11PasteKeystroke(Target target)
    : m_target(std::move(target))
{
}

bool X11PasteKeystroke::isTrusted() const
{
    // The connection lives only for this check. call_once lets several threads ask at the same
    // time, and later calls just read m_trusted.
    std::call_once(m_trustRead, [this] {
        const X11ClientConnection connection;
        m_trusted = connection.isOpen() && offersXTest(connection);
    });
    return m_trusted;
}

bool X11PasteKeystroke::isTrustedWithPrompt()
{
    return isTrusted();
}

bool X11PasteKeystroke::post()
{
    const X11ClientConnection connection;
    if (!connection.isOpen() || !offersXTest(connection))
        return false;
    const KeyboardMap keyboard(connection.get());
    const std::optional<TerminalApplications::PasteKey> key = m_target.pasteKey();
    if (!key)
        return false;
    // The last step that can refuse: from here on each key that goes down is also let go, and each
    // modifier released is pressed again.
    const std::optional<std::vector<xcb_keycode_t>> chord = chordOf(*key, keyboard);
    if (!chord)
        return false;

    // Must come before the chord: with Shift still held, Ctrl+V would arrive as Ctrl+Shift+V.
    const std::vector<xcb_keycode_t> released = releaseHeldModifiers(connection, keyboard);
    for (const xcb_keycode_t keycode : *chord)
        fakeKey(connection, XCB_KEY_PRESS, keycode);
    // Reverse order, as a hand would do it: Ctrl down, V down, V up, Ctrl up.
    for (auto keycode = chord->rbegin(); keycode != chord->rend(); ++keycode)
        fakeKey(connection, XCB_KEY_RELEASE, *keycode);
    for (const xcb_keycode_t keycode : released)
        fakeKey(connection, XCB_KEY_PRESS, keycode);
    // The connection ends with this function, so the queued key events have to reach the server
    // first. True means that they were sent, not that the application pasted.
    connection.sync();
    return true;
}
