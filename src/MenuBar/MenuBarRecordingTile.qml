pragma ComponentBehavior: Bound

import Sorrelwick.Umbra
import Sorrelwick.MenuBar
import QtQuick

// The recording tile: a green dot with its glow while recording (grey without while paused), the
// state in words, and the kit's switch, which only shows the state: the whole tile takes the
// click and flips recording through the model. Announced as one toggle, "Record clipboard".
MenuBarTile {
    id: root

    readonly property bool isRecording: panel.isRecording

    targetKey: "recording"
    implicitHeight: MenuBarStyle.recordingHeight

    Accessible.role: Accessible.CheckBox
    Accessible.name: "Record clipboard"
    Accessible.description: isRecording ? "On" : "Off"
    Accessible.checkable: true
    Accessible.checked: isRecording
    Accessible.onToggleAction: activate()

    Row {
        id: leading

        anchors.left: parent.left
        anchors.leftMargin: MenuBarStyle.tilePadding
        anchors.verticalCenter: parent.verticalCenter
        spacing: MenuBarStyle.recordingSpacing

        Item {
            anchors.verticalCenter: parent.verticalCenter
            width: dot.width
            height: dot.height

            ShapeShadow {
                objectName: "dotGlow"
                anchors.fill: parent
                visible: root.isRecording
                cornerRadius: undefined
                color: MenuBarStyle.dotGlow
                radius: MenuBarStyle.dotGlowRadius
            }

            StatusDot {
                id: dot

                objectName: "dot"
                color: root.isRecording ? UmbraPalette.success : UmbraPalette.muted
            }
        }

        Text {
            objectName: "recordingText"
            anchors.verticalCenter: parent.verticalCenter
            text: root.isRecording ? "Recording copies" : "Recording paused"
            font: MenuBarStyle.recordingFont
            color: UmbraPalette.body
        }
    }

    UmbraSwitch {
        objectName: "recordingSwitch"
        anchors.right: parent.right
        anchors.rightMargin: MenuBarStyle.tilePadding
        anchors.verticalCenter: parent.verticalCenter
        checked: root.isRecording
        Accessible.ignored: true
    }

    ShapeStroke {
        objectName: "tileEdge"
        anchors.fill: parent
        cornerRadius: MenuBarStyle.tileRadius
        color: UmbraPalette.tileEdge
    }
}
