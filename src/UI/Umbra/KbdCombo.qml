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

    // Caps for the most keys shown so far; those beyond the current keys hide.
    MostShown {
        id: caps

        count: root.names.length
    }

    Repeater {
        model: caps.most

        Kbd {
            required property int index

            visible: index < root.names.length
            key: root.names[index] ?? ""
            size: root.size
            style: root.style
            Accessible.ignored: true
        }
    }
}
