#pragma once

#include <QString>
#include <QStringList>

// The one table between the key symbols the models use (the modifiers ⌘ ⌃ ⌥ ⇧, and ⏎, ⎋, ↑,
// "space" …) and what a keycap shows on Linux: Command is Ctrl, Control is Super, Option is Alt,
// Shift is Shift; Escape (⎋), "space" and Delete (⌫) read Esc, Space and Backspace, as Linux
// keyboards label them; every other key is shown as given.
namespace KeycapNames {

// What the cap of one key symbol shows.
QString name(const QString &symbol);

// The caps of one combination: its leading modifiers in the order Ctrl, Alt, Shift, Super, then
// the remaining keys in their own order, each as name() shows it.
QStringList combination(const QStringList &symbols);

} // namespace KeycapNames
