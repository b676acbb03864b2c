pragma ComponentBehavior: Bound

import Sorrelwick.Umbra
import QtQuick

// The kit's mark of keyboard focus: a two-pixel crown ring a little outside the control's shape,
// shown while shown is true (a control sets it from its visualFocus, so a click never shows it).
// Fills its parent; cornerRadius is the control's own (undefined for a capsule).
Item {
    id: root

    property bool shown: false
    property var cornerRadius: undefined
    readonly property real gap: 3

    anchors.fill: parent
    anchors.margins: -gap
    visible: shown
    Accessible.ignored: true

    Repeater {
        model: 2

        ShapeStroke {
            required property int index

            objectName: "focusRing"
            anchors.fill: parent
            inset: index
            cornerRadius: root.cornerRadius === undefined ? undefined : root.cornerRadius + root.gap
            color: UmbraPalette.crown
        }
    }
}
