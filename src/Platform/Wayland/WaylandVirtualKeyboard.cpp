#include "Platform/Wayland/WaylandVirtualKeyboard.h"

#include "Platform/Support/Logging.h"
#include "Platform/Wayland/WaylandDisplayError.h"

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

void registryGlobal(
    void *data, wl_registry *registry, uint32_t name, const char *interface, uint32_t)
{
    static_cast<WaylandVirtualKeyboard *>(data)->globalAdded(registry, name, interface);
}

void registryGlobalRemove(void *, wl_registry *, uint32_t) { }

constexpr wl_registry_listener registryListener {
    .global = registryGlobal,
    .global_remove = registryGlobalRemove,
};

void syncDone(void *data, wl_callback *, uint32_t)
{
    static_cast<WaylandVirtualKeyboard *>(data)->synced();
}

constexpr wl_callback_listener syncListener {.done = syncDone};

} // namespace

void WaylandVirtualKeyboard::connect(const char *name)
{
    m_display = wl_display_connect(name);
    if (!m_display) {
        qCWarning(lcPaste, "Could not connect the virtual keyboard to the Wayland compositor: %s",
            std::strerror(errno));
        return;
    }
    m_registry = wl_display_get_registry(m_display);
    wl_registry_add_listener(m_registry, &registryListener, this);
    sync();
    flush();
}

void WaylandVirtualKeyboard::sync()
{
    m_sync = wl_display_sync(m_display);
    wl_callback_add_listener(m_sync, &syncListener, this);
}

void WaylandVirtualKeyboard::synced()
{
    wl_callback_destroy(std::exchange(m_sync, nullptr));
    // The first answer lists the globals; the second says the compositor took the keyboard.
    if (m_keyboard)
        m_offered = true;
    else
        makeKeyboard();
}

void WaylandVirtualKeyboard::globalAdded(
    wl_registry *registry, uint32_t name, const char *interface)
{
    if (std::strcmp(interface, wl_seat_interface.name) == 0 && !m_seat) {
        m_seat = static_cast<wl_seat *>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    } else if (std::strcmp(interface, zwp_virtual_keyboard_manager_v1_interface.name) == 0
        && !m_manager) {
        m_manager = static_cast<zwp_virtual_keyboard_manager_v1 *>(
            wl_registry_bind(registry, name, &zwp_virtual_keyboard_manager_v1_interface, 1));
    }
}

void WaylandVirtualKeyboard::release()
{
    m_offered = false;
    if (m_sync)
        wl_callback_destroy(std::exchange(m_sync, nullptr));
    if (m_keyboard)
        zwp_virtual_keyboard_v1_destroy(std::exchange(m_keyboard, nullptr));
    if (m_manager)
        zwp_virtual_keyboard_manager_v1_destroy(std::exchange(m_manager, nullptr));
    if (m_seat)
        wl_seat_destroy(std::exchange(m_seat, nullptr));
    if (m_registry)
        wl_registry_destroy(std::exchange(m_registry, nullptr));
    if (m_display)
        wl_display_disconnect(std::exchange(m_display, nullptr));
}

void WaylandVirtualKeyboard::dispatchEvents()
{
    if (!m_display)
        return;
    if (wl_display_dispatch(m_display) < 0)
        fail();
    // A compositor without the manager, or a keymap that could not be made: nothing to type
    // with, and no connection kept for it. Released here, not while the display dispatches.
    else if (!m_keyboard && !m_sync)
        release();
}

void WaylandVirtualKeyboard::flush()
{
    if (m_display && wl_display_flush(m_display) < 0 && errno != EAGAIN)
        fail();
}

void WaylandVirtualKeyboard::fail()
{
    qCWarning(lcPaste,
        "The Wayland compositor ended the virtual keyboard's connection (%s): "
        "the paste key is not typed through it.",
        qUtf8Printable(WaylandDisplayError::describe(m_display)));
    release();
}

bool WaylandVirtualKeyboard::type(TerminalApplications::PasteKey key)
{
    if (!m_offered)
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
    flush();
    return m_offered;
}

void WaylandVirtualKeyboard::makeKeyboard()
{
    if (!m_manager || !m_seat)
        return;
    const int fd = keymapFile();
    if (fd < 0) {
        qCWarning(lcPaste, "Could not hand the compositor a keymap: %s", std::strerror(errno));
        return;
    }
    m_keyboard = zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(m_manager, m_seat);
    // The request carries a copy of the file, made as it is queued.
    zwp_virtual_keyboard_v1_keymap(m_keyboard, keymapFormatXkbV1, fd, sizeof keymap);
    close(fd);
    sync();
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
