pragma ComponentBehavior: Bound

import Sorrelwick
import Sorrelwick.Umbra
import QtQuick

// A round colour sample: the fill at its own opacity, a white ring just outside it, and for
// light colours with glows a soft glow in the fill colour. Not announced.
Item {
    id: root

    property color fill: "black"
    property real size: 22
    property bool glows: true

    implicitWidth: size
    implicitHeight: size
    Accessible.ignored: true

    ShapeShadow {
        objectName: "glow"
        anchors.fill: parent
        visible: color.a > 0
        cornerRadius: undefined
        color: ColorSwatchStyle.glowColor(root.fill, root.glows)
        radius: ColorSwatchStyle.glowBlur()
    }

    ShapeFill {
        anchors.fill: parent
        cornerRadius: undefined
        color: root.fill
    }

    ShapeStroke {
        objectName: "ring"
        anchors.fill: parent
        anchors.margins: -1
        cornerRadius: undefined
        color: ColorSwatchStyle.ringColor(root.fill)
    }
}
