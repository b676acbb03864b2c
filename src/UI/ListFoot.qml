pragma ComponentBehavior: Bound

import Sorrelwick
import Sorrelwick.Umbra
import QtQuick
import QtQuick.Layouts

// The footer: a rule, the recording status line and, while the store holds anything, the
// Clear history… button. While the kind menu is open a click here only closes it.
Item {
    id: root

    required property HistoryViewModel model

    implicitHeight: 10 + 1 + 11 + line.implicitHeight

    Rectangle {
        y: 10
        width: parent.width
        height: 1
        color: UmbraPalette.separator
    }

    RowLayout {
        id: line

        anchors {
            left: parent.left
            right: parent.right
            bottom: parent.bottom
            leftMargin: 4
            rightMargin: 4
        }
        spacing: 8

        StatusLine {
            objectName: "recordingStatus"
            style: StatusLineStyle.Meta
            text: root.model.recordingStatus
            dot: root.model.isRecording ? UmbraPalette.success : UmbraPalette.muted
        }

        Item {
            Layout.fillWidth: true
        }

        UmbraButton {
            objectName: "clearHistory"
            visible: root.model.storeHasItems
            text: "Clear history…"
            kind: UmbraButtonStyle.Quiet
            size: UmbraButtonStyle.Small
            onClicked: root.model.requestClear()

            UmbraToolTip {
                text: "Clear the clipboard history (Ctrl+Shift+Backspace)"
            }
        }
    }

    MouseArea {
        objectName: "footCatcher"
        anchors.fill: parent
        visible: root.model.isKindMenuOpen
        acceptedButtons: Qt.AllButtons
        onClicked: root.model.isKindMenuOpen = false
    }
}
