#include "Platform/Wayland/WaylandVirtualKeyboard.h"

#include "Platform/Logging.h"

#include "virtual-keyboard-unstable-v1-client-protocol.h"

#include <wayland-client.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

namespace {

// The keymap of our keyboard: the keys of the paste chords and the two modifiers they hold,
// complete in itself (no includes), as the receiving window compiles it. Every key has one level:
// Shift held with v leaves it v, so a window sees Ctrl+Shift+v as its bindings name it (foot, with
// a Shift level for v, pasted nothing on the chord).
constexpr char keymap[] = R"(xkb_keymap {
    xkb_keycodes "sorrelwick" {
        minimum = 8;
        maximum = 255;
        <LFSH> = 50;
        <LCTL> = 37;
        <AB04> = 55;
        <INS> = 118;
    };
    xkb_types "sorrelwick" {
        type "ONE_LEVEL" {
            modifiers = none;
            level_name[Level1] = "Any";
        };
    };
    xkb_compatibility "sorrelwick" {
        interpret Any + AnyOf(all) {
            action = SetMods(modifiers = modMapMods, clearLocks);
        };
    };
    xkb_symbols "sorrelwick" {
        key <LFSH> { [ Shift_L ] };
        key <LCTL> { [ Control_L ] };
        key <AB04> { [ v ] };
        key <INS> { [ Insert ] };
        modifier_map Shift { <LFSH> };
        modifier_map Control { <LCTL> };
    };
};
)";

// The keymap's keys as the protocol names them: evdev codes, its keycodes less 8.
constexpr uint32_t leftShift = 42;
constexpr uint32_t leftControl = 29;
constexpr uint32_t keyV = 47;
constexpr uint32_t insert = 110;

// The modifier masks of the keymap: its real modifiers in their fixed order.
constexpr uint32_t shiftMask = 1u << 0;
constexpr uint32_t controlMask = 1u << 2;

constexpr uint32_t keymapFormatXkbV1 = 1; // wl_keyboard.keymap_format.xkb_v1

struct Chord {
    std::vector<uint32_t> modifiers;
    uint32_t modifierMask = 0;
    uint32_t key = 0;
};

Chord chordOf(TerminalApplications::PasteKey key)
{
    using PasteKey = TerminalApplications::PasteKey;
    switch (key) {
    case PasteKey::controlShiftV:
        return {{leftControl, leftShift}, controlMask | shiftMask, keyV};
    case PasteKey::shiftInsertFromPrimary:
        return {{leftShift}, shiftMask, insert};
    case PasteKey::controlV:
        break;
    }
    return {{leftControl}, controlMask, keyV};
}

// The keymap in a sealed memory file, as the protocol hands keymaps over; -1 when it cannot be
// made.
int keymapFile()
{
    const int fd = memfd_create("sorrelwick-keymap", MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (fd < 0)
        return -1;
    if (write(fd, keymap, sizeof keymap) != ssize_t(sizeof keymap)) {
        close(fd);
        return -1;
    }
    fcntl(fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL);
    return fd;
}

} // namespace

bool WaylandVirtualKeyboard::isManager(const char *interface)
{
    return std::strcmp(interface, zwp_virtual_keyboard_manager_v1_interface.name) == 0;
}

void WaylandVirtualKeyboard::bind(wl_registry *registry, uint32_t name)
{
    if (m_manager)
        return;
    m_manager = static_cast<zwp_virtual_keyboard_manager_v1 *>(
        wl_registry_bind(registry, name, &zwp_virtual_keyboard_manager_v1_interface, 1));
}

void WaylandVirtualKeyboard::release()
{
    m_offered = false;
    if (m_keyboard)
        zwp_virtual_keyboard_v1_destroy(std::exchange(m_keyboard, nullptr));
    if (m_manager)
        zwp_virtual_keyboard_manager_v1_destroy(std::exchange(m_manager, nullptr));
}

bool WaylandVirtualKeyboard::type(TerminalApplications::PasteKey key)
{
    if (!m_keyboard)
        return false;
    const Chord chord = chordOf(key);
    for (const uint32_t modifier : chord.modifiers)
        sendKey(modifier, true);
    sendModifiers(chord.modifierMask);
    sendKey(chord.key, true);
    sendKey(chord.key, false);
    for (auto modifier = chord.modifiers.rbegin(); modifier != chord.modifiers.rend(); ++modifier)
        sendKey(*modifier, false);
    sendModifiers(0);
    return true;
}

void WaylandVirtualKeyboard::start(wl_seat *seat)
{
    if (!m_manager || !seat || m_keyboard)
        return;
    const int fd = keymapFile();
    if (fd < 0) {
        qCWarning(lcPaste, "Could not hand the compositor a keymap: %s", std::strerror(errno));
        return;
    }
    m_keyboard = zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(m_manager, seat);
    // The request carries a copy of the file, made as it is queued.
    zwp_virtual_keyboard_v1_keymap(m_keyboard, keymapFormatXkbV1, fd, sizeof keymap);
    close(fd);
    m_offered = true;
}

void WaylandVirtualKeyboard::sendKey(uint32_t key, bool pressed)
{
    // Any steady clock of our own: the protocol asks only that one keyboard's times share one.
    zwp_virtual_keyboard_v1_key(m_keyboard, ++m_time, key,
        pressed ? WL_KEYBOARD_KEY_STATE_PRESSED : WL_KEYBOARD_KEY_STATE_RELEASED);
}

void WaylandVirtualKeyboard::sendModifiers(uint32_t depressed)
{
    zwp_virtual_keyboard_v1_modifiers(m_keyboard, depressed, 0, 0, 0);
}
