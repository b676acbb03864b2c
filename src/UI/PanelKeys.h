#pragma once

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

// The keys of the history panel: one table of what each key does, read by the panel's key
// handling, the row menu's labels, the detail hints and the Settings window's reference rows, so
// that what the panel says and what it does cannot drift apart. Keys are written as the models'
// key symbols ("⌘", "⏎"), which the key caps show by their Linux names.
class PanelKeys final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The Settings window's reference rows, in order: each a map of "does" (what the keys do)
    // and "combos" (the combinations that do it, each a list of key symbols).
    Q_PROPERTY(QVariantList referenceRows READ referenceRows CONSTANT FINAL)

public:
    enum Action {
        Paste,
        MoveUp,
        MoveDown,
        JumpToTop,
        JumpToBottom,
        PageUp,
        PageDown,
        First,
        Last,
        Preview,
        Pin,
        Delete,
        ClearHistory,
        // Escape: closes the top-most layer, the panel last.
        Close,
        // Ctrl+W: hides the panel at once.
        Hide,
        // The Menu key and Shift+F10: open the selected row's menu.
        RowMenu,
    };
    Q_ENUM(Action)

    using QObject::QObject;

    // What a key pressed with the held modifiers does: of the table's keys for it whose
    // modifiers are all held, the one that asks for the most. Only Ctrl and Shift count.
    static std::optional<Action> actionFor(int qtKey, Qt::KeyboardModifiers held);

    // The symbols of the action's shown combinations, one after the other ("↑" for MoveUp).
    Q_INVOKABLE static QStringList symbols(PanelKeys::Action action);
    // The action's first shown combination as a menu writes it: "Ctrl+Backspace".
    Q_INVOKABLE static QString menuLabel(PanelKeys::Action action);

    static QVariantList referenceRows();
};
