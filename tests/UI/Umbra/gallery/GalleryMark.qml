pragma ComponentBehavior: Bound

import Sorrelwick.Umbra
import QtQuick

// The product mark: both weights at several sizes, in crown yellow, and fitted into rectangles
// that are not square (their bounds outlined).
Rectangle {
    id: root

    readonly property var sizes: [16, 18, 24, 32, 48, 64, 128]

    width: 900
    height: 604
    color: InkNS.ink900

    component Caption: Text {
        color: UmbraPalette.secondary
        font: TextStyle.font(TextStyle.Micro)
    }

    component Sizes: Column {
        id: sizesRow

        required property int weight
        required property string name

        spacing: 8

        Caption {
            text: sizesRow.name
        }

        Row {
            spacing: 24

            Repeater {
                model: root.sizes

                Column {
                    id: sample

                    required property int modelData

                    spacing: 6

                    SorrelwickMark {
                        size: sample.modelData
                        color: UmbraPalette.heading
                        weight: sizesRow.weight
                    }

                    Caption {
                        text: sample.modelData
                    }
                }
            }
        }
    }

    Column {
        x: 32
        y: 24
        spacing: 28

        Sizes {
            name: "regular"
            weight: SorrelwickMarkWeight.Regular
        }

        Sizes {
            name: "menuBar"
            weight: SorrelwickMarkWeight.MenuBar
        }

        Row {
            spacing: 40

            SorrelwickMark {
                size: 96
                color: UmbraPalette.crown
            }

            Rectangle {
                width: 240
                height: 120
                color: "transparent"
                border.color: UmbraPalette.rule

                SorrelwickMark {
                    anchors.fill: parent
                    color: UmbraPalette.body
                }

                Caption {
                    anchors.top: parent.bottom
                    anchors.topMargin: 6
                    text: "240 × 120"
                }
            }

            Rectangle {
                width: 80
                height: 160
                color: "transparent"
                border.color: UmbraPalette.rule

                SorrelwickMark {
                    anchors.fill: parent
                    color: UmbraPalette.body
                    weight: SorrelwickMarkWeight.MenuBar
                }

                Caption {
                    anchors.top: parent.bottom
                    anchors.topMargin: 6
                    text: "80 × 160, menuBar"
                }
            }
        }
    }
}
