pragma ComponentBehavior: Bound

import Sorrelwick.Umbra
import QtQuick
import QtQuick.Layouts
import Sorrelwick
import Sorrelwick.Updates

// The status dialog of an update cycle: the application icon, the step's title and line, the
// download's progress, and the step's buttons: the primary one (Return) on the right, the
// secondary one (Escape) before it.
Item {
    id: root

    required property UpdateStatusModel status

    anchors.fill: parent
    focus: true

    Keys.onEscapePressed: root.status.escape()
    Keys.onReturnPressed: root.status.choosePrimary()
    Keys.onEnterPressed: root.status.choosePrimary()

    SorrelwickAppIcon {
        id: icon

        x: 32
        y: 52
        size: 64
        edgeOpacity: 0.12
    }

    ColumnLayout {
        anchors.left: icon.right
        anchors.leftMargin: 20
        anchors.right: parent.right
        anchors.rightMargin: 32
        anchors.top: icon.top
        spacing: 6

        Text {
            objectName: "title"
            Layout.fillWidth: true
            text: root.status.title
            color: UmbraPalette.heading
            font: TextStyle.textStyle(TextStyle.Headline)
            wrapMode: Text.Wrap
        }

        Text {
            objectName: "line"
            Layout.fillWidth: true
            visible: text !== ""
            text: root.status.line
            color: UmbraPalette.secondary
            font: TextStyle.textStyle(TextStyle.Body)
            wrapMode: Text.Wrap
        }

        Rectangle {
            id: track

            objectName: "progress"
            Layout.fillWidth: true
            Layout.topMargin: 6
            implicitHeight: 6
            visible: root.status.showsProgress
            radius: height / 2
            color: UmbraPalette.tile
            border.color: UmbraPalette.tileEdge
            border.width: 1

            Rectangle {
                width: track.width * root.status.progress
                height: track.height
                radius: track.radius
                color: UmbraPalette.crown
            }
        }
    }

    Row {
        anchors.right: parent.right
        anchors.rightMargin: 24
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 22
        spacing: 10

        UmbraButton {
            objectName: "secondaryButton"
            visible: text !== ""
            text: root.status.secondaryButton
            kind: UmbraButtonStyle.Secondary
            key: "⎋"
            onClicked: root.status.chooseSecondary()
        }

        UmbraButton {
            objectName: "primaryButton"
            visible: text !== ""
            text: root.status.primaryButton
            kind: UmbraButtonStyle.Primary
            key: "⏎"
            onClicked: root.status.choosePrimary()
        }
    }
}
