pragma ComponentBehavior: Bound

import Sorrelwick
import Sorrelwick.Umbra
import QtQuick

// How to bring the panel back: the caps of the bound shortcut, read when the hint is built, or
// the tray icon when no shortcut is bound.
Row {
    id: root

    required property ListColumnServices services
    readonly property var keys: services.boundKeys()

    spacing: 5
    Accessible.role: Accessible.StaticText
    Accessible.name: hint.text + (keys === undefined ? "" : " " + keys.join(" "))

    Text {
        id: hint

        objectName: "reopenHint"
        anchors.verticalCenter: parent.verticalCenter
        text: root.keys === undefined ? "Bring this back from the tray icon."
            : "Bring this back with"
        font: Brand.font(12.5, Font.Normal)
        color: UmbraPalette.muted
        Accessible.ignored: true
    }

    Repeater {
        // Not "??": Qt 6.4's compiled bindings give the right side for a defined array.
        model: root.keys === undefined ? [] : root.keys

        delegate: Kbd {
            required property string modelData

            objectName: "reopenCap"
            anchors.verticalCenter: parent?.verticalCenter
            key: modelData
            size: KbdStyle.Regular
            style: KbdStyle.Glass
            Accessible.ignored: true
        }
    }
}
