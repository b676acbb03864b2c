pragma ComponentBehavior: Bound

import Sorrelwick.Umbra
import Sorrelwick.Settings
import QtQuick

// A state in one line: a dot of the state's colour and the text, as wide as the text (never cut).
// A state that needs the user shows its text in its colour and a pulsing dot, made anew each time
// the state comes to need the user. Announced as the text.
Item {
    id: root

    required property string text
    required property color color
    property bool needsYou: false

    implicitWidth: line.implicitWidth
    implicitHeight: SettingsStyle.statusHeight
    width: implicitWidth
    height: implicitHeight

    Accessible.role: Accessible.StaticText
    Accessible.name: text

    Row {
        id: line

        anchors.verticalCenter: parent.verticalCenter
        spacing: SettingsStyle.statusSpacing

        StatusDot {
            anchors.verticalCenter: parent.verticalCenter
            visible: !root.needsYou
            size: SettingsStyle.dotSize
            color: root.color
        }

        // Made anew each time the state comes to need the user, so its halo starts afresh.
        Repeater {
            model: root.needsYou ? 1 : 0

            PulsingDot {
                y: (line.height - height) / 2
                color: root.color
            }
        }

        Text {
            objectName: "statusText"
            anchors.verticalCenter: parent.verticalCenter
            text: root.text
            font: TextStyle.font(TextStyle.SmallStrong)
            color: root.needsYou ? root.color : UmbraPalette.body
            maximumLineCount: 1
            Accessible.ignored: true
        }
    }
}
