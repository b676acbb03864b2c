#pragma once

#include "Platform/Keyboard/GlobalShortcutBindings.h"

// The application's one global shortcut: it toggles the history panel.
namespace ShortcutNames {

// "openHistory", by default Control-Command-V (Ctrl+Super+V on Linux).
const ShortcutName &openHistory();

} // namespace ShortcutNames
