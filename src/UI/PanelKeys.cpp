/*
 * Turns key presses into panel actions, and the same table of bindings into the texts that
 * describe them. actionFor() scans all of kBindings for the best match, while symbols(),
 * menuLabel() and referenceRows() read just its shown entries and write them through kKeyNames.
 * The tables are constant and the functions static, so no order of calls matters.
 */
#include "UI/PanelKeys.h"

#include "Platform/Keyboard/KeycapNames.h"

#include <QVariantMap>

#include <algorithm>
#include <array>

namespace {

// How a key is written: its symbol on a key cap, and its name in a menu.
struct KeyName {
    Qt::Key key;
    QStringView symbol;
    QStringView word;
};

// Must name the key of each shown binding, because nameOf() looks it up unchecked. Menu and F10
// can be absent since their bindings are not shown.
constexpr std::array kKeyNames = {
    KeyName {Qt::Key_Return, u"⏎", u"Return"},
    KeyName {Qt::Key_Enter, u"Enter", u"Enter"},
    KeyName {Qt::Key_Escape, u"⎋", u"Esc"},
    KeyName {Qt::Key_Up, u"↑", u"Up"},
    KeyName {Qt::Key_Down, u"↓", u"Down"},
    KeyName {Qt::Key_PageUp, u"Page Up", u"Page Up"},
    KeyName {Qt::Key_PageDown, u"Page Down", u"Page Down"},
    KeyName {Qt::Key_Home, u"Home", u"Home"},
    KeyName {Qt::Key_End, u"End", u"End"},
    KeyName {Qt::Key_Space, u"space", u"Space"},
    KeyName {Qt::Key_Backspace, u"⌫", u"Backspace"},
    KeyName {Qt::Key_P, u"P", u"P"},
    KeyName {Qt::Key_W, u"W", u"W"},
};

// One key of the panel. Shown keys appear in hints, menus and the reference rows, in this order
// within an action; the others (the keypad's Enter, the page keys) only work.
struct Binding {
    PanelKeys::Action action;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool shown;
};

constexpr Qt::KeyboardModifiers kNone {};
constexpr Qt::KeyboardModifiers kCtrl {Qt::ControlModifier};
constexpr Qt::KeyboardModifiers kShift {Qt::ShiftModifier};
constexpr Qt::KeyboardModifiers kCtrlShift {Qt::ControlModifier | Qt::ShiftModifier};

// Order matters for display: an action's first shown entry supplies its menu label. Entries may
// share a key, as Up and Backspace do, as long as their modifiers differ.
constexpr std::array kBindings = {
    Binding {PanelKeys::Paste, Qt::Key_Return, kNone, true},
    Binding {PanelKeys::Paste, Qt::Key_Enter, kNone, false},
    Binding {PanelKeys::MoveUp, Qt::Key_Up, kNone, true},
    Binding {PanelKeys::MoveDown, Qt::Key_Down, kNone, true},
    Binding {PanelKeys::JumpToTop, Qt::Key_Up, kCtrl, true},
    Binding {PanelKeys::JumpToBottom, Qt::Key_Down, kCtrl, true},
    Binding {PanelKeys::PageUp, Qt::Key_PageUp, kNone, false},
    Binding {PanelKeys::PageDown, Qt::Key_PageDown, kNone, false},
    Binding {PanelKeys::First, Qt::Key_Home, kNone, false},
    Binding {PanelKeys::Last, Qt::Key_End, kNone, false},
    Binding {PanelKeys::Preview, Qt::Key_Space, kNone, true},
    Binding {PanelKeys::Pin, Qt::Key_P, kCtrl, true},
    Binding {PanelKeys::Delete, Qt::Key_Backspace, kCtrl, true},
    Binding {PanelKeys::ClearHistory, Qt::Key_Backspace, kCtrlShift, true},
    Binding {PanelKeys::Close, Qt::Key_Escape, kNone, true},
    Binding {PanelKeys::Hide, Qt::Key_W, kCtrl, true},
    // The desktop's keys for a context menu.
    Binding {PanelKeys::RowMenu, Qt::Key_Menu, kNone, false},
    Binding {PanelKeys::RowMenu, Qt::Key_F10, kShift, false},
};

// What the Settings window lists, and which actions' keys each row shows.
struct ReferenceRow {
    QStringView does;
    // An empty slot is skipped, so a row can show the keys of one action or of two.
    std::array<std::optional<PanelKeys::Action>, 2> actions;
};

const std::array kReferenceRows = {
    ReferenceRow {u"Paste the selection, or copy it when Paste automatically is off",
        {PanelKeys::Paste, std::nullopt}},
    ReferenceRow {u"Move the selection", {PanelKeys::MoveUp, PanelKeys::MoveDown}},
    ReferenceRow {
        u"Jump to the top or the bottom", {PanelKeys::JumpToTop, PanelKeys::JumpToBottom}},
    ReferenceRow {u"Preview the selected image", {PanelKeys::Preview, std::nullopt}},
    ReferenceRow {u"Pin or unpin the selection", {PanelKeys::Pin, std::nullopt}},
    ReferenceRow {
        u"Delete the selection when the search field is empty", {PanelKeys::Delete, std::nullopt}},
    ReferenceRow {u"Clear the whole history", {PanelKeys::ClearHistory, std::nullopt}},
    ReferenceRow {u"Close the panel", {PanelKeys::Close, PanelKeys::Hide}},
};

// The key must be in kKeyNames: the search result is dereferenced without a check for the end.
const KeyName &nameOf(Qt::Key key)
{
    return *std::find_if(
        kKeyNames.begin(), kKeyNames.end(), [key](const KeyName &name) { return name.key == key; });
}

// The modifier symbols in the order the models write them: Shift before Command.
QStringList modifierSymbols(Qt::KeyboardModifiers modifiers)
{
    QStringList symbols;
    if (modifiers.testFlag(Qt::ShiftModifier))
        symbols << QStringLiteral("⇧");
    // Ctrl is stored as the Command symbol; its Linux name comes in only where the symbols are
    // turned into caps or labels.
    if (modifiers.testFlag(Qt::ControlModifier))
        symbols << QStringLiteral("⌘");
    return symbols;
}

// One string per cap, modifiers first: Ctrl+Shift+Backspace gives "⇧", "⌘", "⌫".
QStringList comboSymbols(const Binding &binding)
{
    return modifierSymbols(binding.modifiers) << nameOf(binding.key).symbol.toString();
}

QList<QStringList> shownCombos(PanelKeys::Action action)
{
    QList<QStringList> combos;
    for (const Binding &binding : kBindings) {
        if (binding.action == action && binding.shown)
            combos << comboSymbols(binding);
    }
    return combos;
}

// Ranks how specific a binding is, from 0 to 2, for actionFor().
int modifierCount(Qt::KeyboardModifiers modifiers)
{
    return int(modifiers.testFlag(Qt::ControlModifier))
        + int(modifiers.testFlag(Qt::ShiftModifier));
}

} // namespace

std::optional<PanelKeys::Action> PanelKeys::actionFor(int qtKey, Qt::KeyboardModifiers held)
{
    const Binding *best = nullptr;
    for (const Binding &binding : kBindings) {
        // Extra held modifiers do not rule a binding out, so Shift+Return still pastes, but a
        // missing one does: P without Ctrl matches nothing.
        if (binding.key != qtKey || (held & binding.modifiers) != binding.modifiers)
            continue;
        // Ctrl+Shift+Backspace matches both Delete, with one modifier, and ClearHistory, with two;
        // the larger count wins wherever the entries stand. On a tie the earlier entry stays.
        if (!best || modifierCount(binding.modifiers) > modifierCount(best->modifiers))
            best = &binding;
    }
    return best ? std::optional(best->action) : std::nullopt;
}

QStringList PanelKeys::symbols(Action action)
{
    QStringList symbols;
    // Appending a list to a string list flattens it, so the borders between combinations are lost:
    // JumpToTop gives "⌘", "↑".
    for (const QStringList &combo : shownCombos(action))
        symbols << combo;
    return symbols;
}

QString PanelKeys::menuLabel(Action action)
{
    const auto binding
        = std::find_if(kBindings.begin(), kBindings.end(), [action](const Binding &candidate) {
              return candidate.action == action && candidate.shown;
          });
    // An action whose keys are all hidden, such as RowMenu or PageUp, gets an empty label.
    if (binding == kBindings.end())
        return {};
    QStringList parts = KeycapNames::combination(modifierSymbols(binding->modifiers));
    // A menu spells the key out where a cap shows its symbol: "Backspace" rather than "⌫".
    parts << nameOf(binding->key).word.toString();
    return parts.join(u'+');
}

QVariantList PanelKeys::referenceRows()
{
    QVariantList rows;
    for (const ReferenceRow &row : kReferenceRows) {
        QVariantList combos;
        for (const std::optional<Action> action : row.actions) {
            if (!action)
                continue;
            // Here each combination is appended as one nested list, so its borders survive, unlike
            // in symbols(). The row for closing the panel gets two: "⎋" alone, then "⌘" with "W".
            for (const QStringList &combo : shownCombos(*action))
                combos << combo;
        }
        rows << QVariantMap {
            {QStringLiteral("does"), row.does.toString()}, {QStringLiteral("combos"), combos}};
    }
    return rows;
}
