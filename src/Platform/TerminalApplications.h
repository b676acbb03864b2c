#pragma once

#include <QSet>
#include <QString>

// Terminal emulators, by the identifier the frontmost-application layer reports for them: the
// window's desktop-entry id when it names one, else its WM_CLASS class. A one-line copy made in
// one of them is a shell command, and pasting into one of them takes Ctrl+Shift+V.
namespace TerminalApplications {

const QSet<QString> &identifiers();

} // namespace TerminalApplications
