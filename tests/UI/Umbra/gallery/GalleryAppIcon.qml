pragma ComponentBehavior: Bound

import Sorrelwick.Umbra
import QtQuick

// The application icon at 1024, 256 and 64 points, with edges of several opacities, on the
// window ink and on a light backdrop.
Rectangle {
    id: root

    width: 1500
    height: 1090
    color: InkNS.ink900

    component Caption: Text {
        color: UmbraPalette.secondary
        font: TextStyle.font(TextStyle.Small)
    }

    Column {
        x: 24
        y: 24
        spacing: 8

        SorrelwickAppIcon {
            size: 1024
            edgeOpacity: 0.12
        }

        Caption {
            text: "1024, edge 0.12"
        }
    }

    Column {
        x: 1080
        y: 24
        spacing: 16

        Repeater {
            model: [0, 0.12, 0.3]

            Column {
                id: sample

                required property real modelData

                spacing: 6

                SorrelwickAppIcon {
                    size: 256
                    edgeOpacity: sample.modelData
                }

                Caption {
                    text: "256, edge " + sample.modelData
                }
            }
        }

        Row {
            spacing: 24

            Repeater {
                model: [0, 0.12, 0.3]

                SorrelwickAppIcon {
                    required property real modelData

                    size: 64
                    edgeOpacity: modelData
                }
            }

            Rectangle {
                width: 112
                height: 64
                color: UmbraPalette.body

                SorrelwickAppIcon {
                    anchors.centerIn: parent
                    size: 64
                    edgeOpacity: 0.12
                }
            }
        }

        Caption {
            text: "64, edges 0, 0.12, 0.3; on a light backdrop"
        }
    }
}
