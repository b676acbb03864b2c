pragma ComponentBehavior: Bound

import Sorrelwick.Umbra
import QtQuick

// A large key cap of the placeholders: the key's Linux name ("Ctrl" for ⌘) on a translucent
// 64-point cap with a shadow below, a light rim along its top and a dark one along its bottom.
// It widens to fit a longer name. Not announced.
Item {
    id: root

    required property string key

    implicitWidth: Math.max(64, label.implicitWidth + 32)
    implicitHeight: 64
    Accessible.ignored: true

    ShapeShadow {
        anchors.fill: parent
        cornerRadius: 16
        color: Qt.rgba(0, 0, 0, 0.4)
        radius: 20
        offsetY: 18
    }

    ShapeFill {
        anchors.fill: parent
        cornerRadius: 16
        color: Qt.rgba(1, 1, 1, 0.08)
    }

    Text {
        id: label

        anchors.centerIn: parent
        text: KbdStyle.name(root.key)
        font: Brand.font(28, Font.Medium)
        color: UmbraPalette.heading
    }

    ShapeStroke {
        anchors.fill: parent
        cornerRadius: 16
        color: Qt.rgba(1, 1, 1, 0.14)
    }

    ShapeStroke {
        anchors.fill: parent
        cornerRadius: 16
        inset: 1
        color: Qt.rgba(1, 1, 1, 0.1)
        fadeStop: 0.03
    }

    ShapeStroke {
        anchors.fill: parent
        cornerRadius: 16
        inset: 1
        rotation: 180
        color: Qt.rgba(0, 0, 0, 0.4)
        fadeStop: 0.05
    }
}
