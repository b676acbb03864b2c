pragma ComponentBehavior: Bound

import Sorrelwick.Umbra
import QtQuick

// The inside of a dark dialog window (UmbraDialogWindow): the full-window ground, a background
// that asks to move the window when dragged, the dialog's root view over it from the top edge
// down, and the dialog's own close control in the top-left corner. Its dialogLightsMidline is
// the distance from the top edge to the close control's centre; the root reads it through
// UmbraEnvironment.dialogLightsMidline() to line its top bar up with the control.
UmbraWindowModifier {
    id: root

    readonly property real dialogLightsMidline: closeControl.y + closeControl.height / 2
    // Where the window puts the root view.
    readonly property Item rootSlot: rootSlot

    signal closeRequested
    signal moveRequested

    component CloseControl: Item {
        id: control

        signal activated

        Accessible.role: Accessible.Button
        Accessible.name: "Close"
        Accessible.onPressAction: control.activated()
        opacity: pointer.pressed ? 0.8 : 1

        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: pointer.containsMouse ? UmbraPalette.tileHover : UmbraPalette.tile
            border.color: UmbraPalette.windowEdge
            border.width: 1
            antialiasing: true
        }

        Repeater {
            model: [45, -45]

            Rectangle {
                required property int modelData

                anchors.centerIn: parent
                width: 8
                height: 1.5
                rotation: modelData
                color: pointer.containsMouse ? UmbraPalette.heading : UmbraPalette.secondary
                antialiasing: true
            }
        }

        MouseArea {
            id: pointer

            anchors.fill: parent
            hoverEnabled: true
            onClicked: control.activated()
        }
    }

    // Under the root view. Pointer handlers see presses that items above took too; this one may
    // never take a drag over from them, so dragging a control of the root never moves the window.
    Item {
        objectName: "background"
        anchors.fill: parent

        DragHandler {
            target: null
            grabPermissions: PointerHandler.ApprovesTakeOverByAnything
            onActiveChanged: if (active) root.moveRequested()
        }
    }

    Item {
        id: rootSlot

        anchors.fill: parent
    }

    CloseControl {
        id: closeControl

        objectName: "closeControl"
        x: 19
        y: 19
        width: 14
        height: 14
        onActivated: root.closeRequested()
    }
}
