pragma ComponentBehavior: Bound

import Sorrelwick.Umbra
import Sorrelwick.Settings
import QtQuick
import QtQuick.Templates as T

// The button that records the shortcut opening the history. A click starts listening (the
// window hands its key presses to the model) or, while listening, stops. It looks like what it
// is doing: "Press keys…" with a caret while listening, "Set shortcut" while there is none, and
// otherwise the shortcut's caps, on a faint tile under the pointer. Tab reaches it and Space
// starts listening; the keys after that are the recorder's.
T.AbstractButton {
    id: root

    required property SettingsModel model
    readonly property bool isListening: model.isRecordingShortcut
    readonly property bool isSet: model.openHistoryKeycaps.length > 0
    // Set when the pointer enters or leaves; set by hand only to show a state.
    property bool hovering: false
    readonly property Item look: isListening ? listening : isSet ? caps : notSet

    objectName: "recorder"
    focusPolicy: Qt.TabFocus
    hoverEnabled: true
    padding: 0
    implicitWidth: look.implicitWidth
    implicitHeight: look.implicitHeight

    Accessible.role: Accessible.Button
    Accessible.name: model.recorderAccessibleName

    UmbraToolTip {
        text: root.model.recorderToolTip
    }

    UmbraFocusRing {
        shown: root.visualFocus
        cornerRadius: root.isSet && !root.isListening ? SettingsStyle.recorderCapsRadius
                                                      : SettingsStyle.recorderRadius
    }

    onHoveredChanged: hovering = hovered
    onClicked: isListening ? model.endRecordingShortcut() : model.beginRecordingShortcut()

    // A text look: the words padded on both sides at the recorder's height.
    component Label: Item {
        id: label

        property alias text: words.text
        property alias color: words.color
        default property alias trailing: line.data

        implicitWidth: line.implicitWidth + 2 * SettingsStyle.recorderPadding
        implicitHeight: SettingsStyle.recorderHeight

        Row {
            id: line

            anchors.centerIn: parent
            spacing: SettingsStyle.caretSpacing

            Text {
                id: words

                anchors.verticalCenter: parent.verticalCenter
                font: TextStyle.font(TextStyle.SmallStrong)
                Accessible.ignored: true
            }
        }
    }

    SelectedRow {
        id: listening

        objectName: "listeningLook"
        visible: root.look === listening
        isSelected: true
        radius: SettingsStyle.recorderRadius

        Label {
            text: "Press keys…"
            color: UmbraPalette.heading

            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: SettingsStyle.caretWidth
                height: SettingsStyle.caretHeight
                radius: width / 2
                color: UmbraPalette.crown
            }
        }
    }

    Tile {
        id: notSet

        objectName: "notSetLook"
        visible: root.look === notSet
        radius: SettingsStyle.recorderRadius

        Label {
            text: "Set shortcut"
            color: UmbraPalette.body
        }
    }

    Item {
        id: caps

        objectName: "capsLook"
        visible: root.look === caps
        implicitWidth: keycaps.implicitWidth + 2 * SettingsStyle.recorderCapsInset
        implicitHeight: keycaps.implicitHeight + 2 * SettingsStyle.recorderCapsInset

        ShapeFill {
            objectName: "capsHover"
            anchors.fill: parent
            cornerRadius: SettingsStyle.recorderCapsRadius
            color: root.hovering ? UmbraPalette.tile : "transparent"
        }

        SettingsKeycaps {
            id: keycaps

            x: SettingsStyle.recorderCapsInset
            y: SettingsStyle.recorderCapsInset
            keys: root.model.openHistoryKeycaps
            Accessible.ignored: true
        }
    }
}
