pragma ComponentBehavior: Bound

import Sorrelwick.Umbra
import QtQuick
import QtQuick.Templates as T

// A borderless text button of the guide ("Skip setup", "Back"): its title in ink, brighter on a
// faint tile while the pointer is over it. Below 14 points it is the small button (26 high, 8 at
// the sides), from 14 the larger one (30 high, 12). A disabled button never shows the hover look.
// Tab reaches it and Space or Return presses it, with the kit's focus ring.
T.AbstractButton {
    id: root

    property real size: 12
    property color ink: UmbraPalette.muted
    // Set when the pointer enters or leaves, to true only while enabled.
    property bool hovering: false
    readonly property bool isLarge: size >= 14

    implicitWidth: contentItem.implicitWidth + leftPadding + rightPadding
    implicitHeight: isLarge ? 30 : 26
    leftPadding: isLarge ? 12 : 8
    rightPadding: leftPadding
    topPadding: 0
    bottomPadding: 0
    hoverEnabled: true
    focusPolicy: Qt.TabFocus

    Accessible.role: Accessible.Button
    Accessible.name: text

    // Return and Enter press the focused button as Space does, before they reach the guide,
    // where they would continue.
    Keys.onReturnPressed: root.clicked()
    Keys.onEnterPressed: root.clicked()
    onHoveredChanged: hovering = hovered && enabled
    // A button turned off gives up the focus for good: turned on again (Back on the next step) it
    // would otherwise take it back unseen, and Return would press it.
    onEnabledChanged: {
        if (!enabled)
            focus = false;
    }

    background: Rectangle {
        radius: 8
        color: root.hovering ? UmbraPalette.tile : "transparent"

        Behavior on color {
            UmbraColorAnimation {}
        }

        UmbraFocusRing {
            shown: root.visualFocus
            cornerRadius: parent.radius
        }
    }

    contentItem: Text {
        text: root.text
        font: Brand.font(root.size, Font.Medium)
        color: root.hovering ? UmbraPalette.body : root.ink
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        Accessible.ignored: true

        Behavior on color {
            UmbraColorAnimation {}
        }
    }
}
