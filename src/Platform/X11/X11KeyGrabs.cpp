/*
 * A shortcut becomes a list of keycode and modifier pairs in grabsFor(), which grab() and ungrab()
 * then take and give back as a whole. matches() compares a key event with such a list. The
 * keycodes and the Num Lock bit come from the keyboard mapping, so after refreshMapping() a list
 * made earlier can be out of date and has to be made again.
 */
#include "Platform/X11/X11KeyGrabs.h"

#include "Platform/Keyboard/ShortcutKeys.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include <X11/keysym.h>

namespace {

// The core modifier bits of a key event's state; the higher bits are pointer buttons and the
// keyboard group.
constexpr std::uint16_t kModifierBits = 0xFF;

struct FreeDeleter {
    void operator()(void *pointer) const { std::free(pointer); }
};

template<typename T>
using Reply = std::unique_ptr<T, FreeDeleter>;

std::vector<xcb_keycode_t> keycodesOf(xcb_key_symbols_t *symbols, xcb_keysym_t keysym)
{
    const Reply<xcb_keycode_t> codes(xcb_key_symbols_get_keycode(symbols, keysym));
    std::vector<xcb_keycode_t> result;
    // The array ends with XCB_NO_SYMBOL, and the pointer is null when no key carries the keysym;
    // the result is then empty.
    for (const xcb_keycode_t *code = codes.get(); code && *code != XCB_NO_SYMBOL; ++code)
        result.push_back(*code);
    return result;
}

} // namespace

// readNumLockMask() uses m_connection and m_symbols, so both must be initialized before
// m_numLockMask.
X11KeyGrabs::X11KeyGrabs(xcb_connection_t *connection, xcb_window_t root)
    : m_connection(connection)
    , m_root(root)
    , m_symbols(xcb_key_symbols_alloc(connection))
    , m_numLockMask(readNumLockMask())
{
}

X11KeyGrabs::~X11KeyGrabs()
{
    xcb_key_symbols_free(m_symbols);
}

X11KeyGrabs::Grabs X11KeyGrabs::grabsFor(const Shortcut &shortcut) const
{
    const std::optional<ShortcutKeys::Key> key = ShortcutKeys::key(shortcut.carbonKeyCode);
    if (!key)
        return {};
    const std::uint16_t modifiers = ShortcutKeys::x11Modifiers(shortcut.carbonModifiers);
    // A grab matches only the exact modifier state, so each lock state needs its own. With Control
    // (4), Caps Lock (2) and Num Lock on 16, one key is grabbed with 4, 6, 20 and 22.
    std::vector<std::uint16_t> lockStates {0, XCB_MOD_MASK_LOCK};
    if (m_numLockMask != 0)
        lockStates.insert(
            lockStates.end(), {m_numLockMask, std::uint16_t(m_numLockMask | XCB_MOD_MASK_LOCK)});

    Grabs grabs;
    // A keysym can sit on several keys, and each of them is grabbed.
    for (const xcb_keycode_t keycode : keycodesOf(m_symbols, key->keysym)) {
        for (const std::uint16_t locks : lockStates)
            grabs.push_back({keycode, std::uint16_t(modifiers | locks)});
    }
    return grabs;
}

X11KeyGrabs::Result X11KeyGrabs::grab(const Grabs &grabs)
{
    if (grabs.empty())
        return Result::failed;
    // All requests are sent before the first check waits for an answer, which saves a round trip
    // for each grab.
    std::vector<xcb_void_cookie_t> cookies;
    for (const Grab &grab : grabs) {
        cookies.push_back(xcb_grab_key_checked(m_connection, false, m_root, grab.modifiers,
            grab.keycode, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    }

    Result result = Result::grabbed;
    Grabs taken;
    for (std::size_t index = 0; index < grabs.size(); ++index) {
        const Reply<xcb_generic_error_t> error(xcb_request_check(m_connection, cookies[index]));
        if (!error)
            taken.push_back(grabs[index]);
        else if (error->error_code == XCB_ACCESS)
            result = Result::taken;
        else if (result == Result::grabbed)
            result = Result::failed;
    }
    // All or nothing: pairs that did succeed are given back, so a refused shortcut does not work
    // in some lock states only.
    if (result != Result::grabbed)
        ungrab(taken);
    return result;
}

void X11KeyGrabs::ungrab(const Grabs &grabs)
{
    if (grabs.empty())
        return;
    for (const Grab &grab : grabs)
        xcb_ungrab_key(m_connection, grab.keycode, m_root, grab.modifiers);
    // A round trip: once this returns, another client can take the combination.
    free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
}

bool X11KeyGrabs::matches(const Grabs &grabs, xcb_keycode_t keycode, std::uint16_t state)
{
    // With the first pointer button down, a state of 0x114 is cut to 0x14 and still matches.
    const Grab pressed {keycode, std::uint16_t(state & kModifierBits)};
    return std::find(grabs.begin(), grabs.end(), pressed) != grabs.end();
}

void X11KeyGrabs::refreshMapping(xcb_mapping_notify_event_t *event)
{
    xcb_refresh_keyboard_mapping(m_symbols, event);
    // Read after the refresh, because the keycodes of Num Lock may have moved.
    m_numLockMask = readNumLockMask();
}

std::uint16_t X11KeyGrabs::readNumLockMask() const
{
    const std::vector<xcb_keycode_t> numLockKeys = keycodesOf(m_symbols, XK_Num_Lock);
    const Reply<xcb_get_modifier_mapping_reply_t> mapping(xcb_get_modifier_mapping_reply(
        m_connection, xcb_get_modifier_mapping(m_connection), nullptr));
    if (!mapping || numLockKeys.empty())
        return 0;
    const xcb_keycode_t *keys = xcb_get_modifier_mapping_keycodes(mapping.get());
    const int perModifier = mapping->keycodes_per_modifier;
    // The mapping is a table of eight rows, one per modifier bit, with perModifier keycodes each.
    // With 4 per row, a Num Lock key found at index 17 is in row 4 and gives the mask 16.
    for (int modifier = 0; modifier < 8; ++modifier) {
        const xcb_keycode_t *first = keys + modifier * perModifier;
        const bool hasNumLock = std::any_of(first, first + perModifier, [&](xcb_keycode_t key) {
            return std::find(numLockKeys.begin(), numLockKeys.end(), key) != numLockKeys.end();
        });
        if (hasNumLock)
            return std::uint16_t(1 << modifier);
    }
    // Zero means that no modifier carries Num Lock, and grabsFor() then leaves out its lock
    // states.
    return 0;
}
