pragma ComponentBehavior: Bound

import Sorrelwick.Umbra
import QtQuick

// The tokens: base colours, the 27 palette colours in order, and the type scale.
Rectangle {
    id: root

    readonly property var inks: ["ink900", "ink800", "ink200", "crown", "success", "warning", "error"]
    readonly property var palette: ["heading", "body", "reading", "secondary", "muted", "crown",
        "onCrown", "success", "needsYou", "destructive", "inkGround", "glass", "glassHigh",
        "glassStrip", "glassEdge", "glassHighEdge", "glassStripEdge", "glassHighlight", "tile",
        "tileEdge", "tileHover", "rule", "separator", "windowEdge", "selectedRing", "selectedFill",
        "selectedBloom"]
    readonly property var steps: ["display", "title", "headline", "subheadline", "bodyStrong",
        "labelStrong", "small", "label", "body", "smallStrong", "numeric", "micro", "monoSmall",
        "mono"]

    width: 900
    height: 600
    color: InkNS.ink900

    component Swatch: Column {
        id: swatch

        required property string name
        required property color swatchColor

        width: 96
        spacing: 4

        Rectangle {
            width: 96
            height: 36
            radius: 6
            color: swatch.swatchColor
            border.color: UmbraPalette.windowEdge
        }

        Text {
            text: swatch.name
            color: UmbraPalette.secondary
            font: TextStyle.font(TextStyle.Micro)
        }
    }

    Flow {
        x: 24
        y: 20
        width: 440
        spacing: 10

        Repeater {
            model: root.inks

            Swatch {
                required property string modelData

                name: "Ink." + modelData
                swatchColor: Ink[modelData]
            }
        }

        Repeater {
            model: root.palette

            Swatch {
                required property string modelData

                name: modelData
                swatchColor: UmbraPalette[modelData]
            }
        }
    }

    Column {
        x: 490
        y: 20
        spacing: 8

        Text {
            text: Brand.hasInter ? "Inter is installed" : "System font (no Inter)"
            color: UmbraPalette.muted
            font: TextStyle.font(TextStyle.Label)
        }

        Repeater {
            model: root.steps

            Text {
                required property int index
                required property string modelData

                text: modelData + " 0123456789"
                color: UmbraPalette.heading
                font: TextStyle.textStyle(index)
            }
        }
    }
}
