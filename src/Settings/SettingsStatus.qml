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

    Component {
        id: pulsingDot

        PulsingDot {
            color: root.color
        }
    }

    Component {
        id: plainDot

        StatusDot {
            size: SettingsStyle.dotSize
            color: root.color
        }
    }

    Row {
        id: line

        anchors.verticalCenter: parent.verticalCenter
        spacing: SettingsStyle.statusSpacing

        Loader {
            id: dot

            anchors.verticalCenter: parent.verticalCenter
            sourceComponent: root.needsYou ? pulsingDot : plainDot
        }

        Text {
            objectName: "statusText"
            anchors.verticalCenter: parent.verticalCenter
            text: root.text
            font: TextStyle.font(TextStyle.SmallStrong)
            color: root.needsYou ? root.color : Palette.body
            maximumLineCount: 1
            Accessible.ignored: true
        }
    }
}
