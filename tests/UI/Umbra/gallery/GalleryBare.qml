pragma ComponentBehavior: Bound

import Sorrelwick.Umbra
import QtQuick

// Glass in a window without a ground, over stripes standing in for what lies behind the window:
// the tint alone while a compositing manager runs, opaque otherwise.
Item {
    id: root

    width: 900
    height: 220

    Column {
        anchors.fill: parent

        Repeater {
            model: 11

            Rectangle {
                required property int index

                width: root.width
                height: 20
                color: index % 2 ? UmbraPalette.muted : Ink.ink900
            }
        }
    }

    Row {
        x: 40
        y: 50
        spacing: 36

        Repeater {
            model: [GlassLevel.Base, GlassLevel.High, GlassLevel.Strip]

            Glass {
                required property int modelData

                width: 250
                height: 110
                level: modelData
                radius: 16
                tone: GlassTone.Plain
                shadow: true
            }
        }
    }
}
