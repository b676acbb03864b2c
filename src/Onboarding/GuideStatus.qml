pragma ComponentBehavior: Bound

import Sorrelwick.Umbra
import Sorrelwick
import Sorrelwick.Onboarding
import QtQuick

// A status line: a dot of the status's colour, ringed by a pulse while the status asks for the
// user, and its text, wrapping as it needs in the width given; the dot stays centred on the text.
// Announced as the text.
Item {
    id: root

    required property setupGuideStatus status

    implicitWidth: text.x + text.implicitWidth
    implicitHeight: Math.max(text.height, dot.height)
    Accessible.role: Accessible.StaticText
    Accessible.name: status.text

    Item {
        id: dot

        y: (root.height - height) / 2
        width: 7
        height: 7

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
        id: text

        objectName: "statusText"
        x: dot.width + 8
        y: (root.height - height) / 2
        width: root.width - x
        text: root.status.text
        font: Brand.font(13, Font.Normal)
        color: UmbraPalette.secondary
        wrapMode: Text.Wrap
        Accessible.ignored: true
    }
}
