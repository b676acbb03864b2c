pragma ComponentBehavior: Bound

import Sorrelwick.Umbra
import QtQuick

// The caps of one key combination, one per entry of keys (equal keys may repeat). Leading
// modifiers are shown in the order Ctrl, Alt, Shift, Super; the row is announced as the names
// it shows, separated by spaces. No keys draw nothing.
Row {
    id: root

    property var keys: []
    property int size: KbdStyle.Regular
    property int style: KbdStyle.Glass
    readonly property var names: KbdStyle.names(keys)

    spacing: KbdStyle.comboSpacing(size)

    Accessible.role: Accessible.StaticText
    Accessible.name: names.join(" ")

    // The caps are kept while their number stays, and take the new keys.
    Repeater {
        model: root.names.length

        Kbd {
            required property int index

            key: root.names[index] ?? ""
            size: root.size
            style: root.style
            Accessible.ignored: true
        }
    }
}
