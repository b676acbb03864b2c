pragma ComponentBehavior: Bound

import Sorrelwick.Umbra
import Sorrelwick
import QtQuick
import QtQuick.Layouts

// A status line: a dot of the status's colour, ringed by a pulse while the status asks for the
// user, and its text, wrapping as it needs. Announced as the text.
RowLayout {
    id: root

    required property setupGuideStatus status

    spacing: 8
    Accessible.role: Accessible.StaticText
    Accessible.name: status.text

    Item {
        implicitWidth: 7
        implicitHeight: 7

        PulseRing {
            anchors.centerIn: parent
            color: root.status.color
            active: root.status.pulses
        }

        StatusDot {
            objectName: "statusDot"
            size: 7
            color: root.status.color
        }
    }

    Text {
        objectName: "statusText"
        Layout.fillWidth: true
        text: root.status.text
        font: Brand.font(13, Font.Normal)
        color: Palette.secondary
        wrapMode: Text.Wrap
        Accessible.ignored: true
    }
}
