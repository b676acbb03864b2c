pragma ComponentBehavior: Bound

import Sorrelwick.Umbra
import Sorrelwick
import Sorrelwick.Onboarding
import QtQuick

// One large keycap of the welcome step: a 52-point square for a single character, wider for a
// longer name, with a dark lower lip.
Item {
    id: root

    required property string key

    implicitWidth: Math.max(52, label.implicitWidth + 28)
    implicitHeight: 52
    Accessible.ignored: true

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: SetupGuideStyle.keycapFill
        border.color: SetupGuideStyle.keycapEdge
        border.width: 1
        antialiasing: true
    }

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        anchors.bottomMargin: 1
        height: 2
        color: SetupGuideStyle.keycapLip
    }

    Text {
        id: label

        anchors.centerIn: parent
        text: root.key
        font: Brand.font(22, Font.Medium)
        color: UmbraPalette.heading
    }
}
