/*
 * Builds the default combination on the first call and hands every caller a reference to that one
 * object.
 */
#include "Services/ShortcutNames.h"

namespace ShortcutNames {

namespace {
constexpr int kVirtualKeyV = 9;
}

const ShortcutName &openHistory()
{
    static const ShortcutName name {
        QStringLiteral("openHistory"),
        Shortcut {kVirtualKeyV, Shortcut::control | Shortcut::command},
    };
    return name;
}

} // namespace ShortcutNames
