#pragma once

#include <QSet>
#include <QString>

#include <optional>

// Terminal emulators, by the identifier the frontmost-application layer reports for them: the
// window's desktop-entry id when it names one, else its WM_CLASS class. A one-line copy made in
// one of them is a shell command, and pasting into one of them takes another key than Ctrl+V,
// which they keep for the shell.
namespace TerminalApplications {

// The key that pastes into an application's windows.
enum class PasteKey {
    controlV,
    controlShiftV, // terminals that paste the clipboard with it
    // Terminals that bind no key to pasting the clipboard: Shift+Insert pastes the PRIMARY
    // selection, which has to hold the same contents first.
    shiftInsertFromPrimary,
};

const QSet<QString> &identifiers();

// The key for the application with this identifier; Ctrl+V for an unknown one.
PasteKey pasteKey(const std::optional<QString> &identifier);

} // namespace TerminalApplications
