pragma ComponentBehavior: Bound

import Sorrelwick
import Sorrelwick.Umbra
import QtQuick

// A copied colour: a large round swatch glowing softly in its own colour (less the more
// transparent it is), the value as copied in large monospaced type and its RGB components below,
// centred in the preview area.
Item {
    id: root

    required property var color

    readonly property color swatch: Qt.rgba(color.red / 255, color.green / 255, color.blue / 255,
        color.alpha)

    Column {
        anchors.centerIn: parent
        spacing: 0

        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 112
            height: 112

            ShapeShadow {
                objectName: "glow"
                anchors.fill: parent
                visible: root.color.alpha > 0
                cornerRadius: undefined
                color: Qt.rgba(root.swatch.r, root.swatch.g, root.swatch.b,
                    root.color.alpha * root.color.alpha * 0.3)
                radius: 18
            }

            ShapeFill {
                objectName: "swatch"
                anchors.fill: parent
                cornerRadius: undefined
                color: root.swatch
            }

            ShapeStroke {
                anchors.fill: parent
                cornerRadius: undefined
                color: Qt.rgba(1, 1, 1, 0.18)
            }
        }

        Text {
            objectName: "hex"
            anchors.horizontalCenter: parent.horizontalCenter
            topPadding: 24
            text: root.color.hex
            font: Brand.monoFont(20, Font.DemiBold)
            color: UmbraPalette.heading
        }

        Text {
            objectName: "rgbLine"
            anchors.horizontalCenter: parent.horizontalCenter
            topPadding: 6
            text: root.color.rgbLine
            font: Brand.font(13, Font.Normal)
            color: UmbraPalette.secondary
        }
    }
}
