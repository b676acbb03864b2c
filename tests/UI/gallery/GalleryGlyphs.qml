pragma ComponentBehavior: Bound

import Sorrelwick
import Sorrelwick.Umbra
import QtQuick

// Every list glyph at 12, 16 and 24 points, in the muted, body and crown colours, and the colour
// swatches and wheel beside them.
UmbraWindowModifier {
    id: root

    readonly property var names: ["text", "link", "terminal", "file", "folder", "fileMissing",
        "frame", "image", "pin", "search", "close", "check", "chevronDown", "chevronUp", "settings"]

    width: 760
    height: 320

    Column {
        x: 24
        y: 20
        spacing: 14

        Repeater {
            model: [12, 16, 24]

            delegate: Row {
                id: sizeRow

                required property int modelData

                spacing: 22

                Text {
                    width: 40
                    text: sizeRow.modelData + " pt"
                    color: UmbraPalette.muted
                    font: TextStyle.font(TextStyle.Micro)
                }

                Repeater {
                    model: root.names

                    delegate: ListGlyph {
                        required property int index
                        required property string modelData

                        name: modelData
                        size: sizeRow.modelData
                        weight: 2
                        color: index % 3 === 0 ? UmbraPalette.body
                            : index % 3 === 1 ? UmbraPalette.muted : UmbraPalette.crown
                    }
                }
            }
        }

        Row {
            spacing: 22

            Text {
                width: 40
                text: "swatch"
                color: UmbraPalette.muted
                font: TextStyle.font(TextStyle.Micro)
            }

            Repeater {
                model: ["#000000", "#FFFFFF", "#FFD60A", "#34D39980", "#60A5FA00", "#F87171"]

                delegate: ColorSwatch {
                    required property string modelData

                    fill: modelData.length === 9 ? "#" + modelData.slice(7) + modelData.slice(1, 7)
                        : modelData
                    size: 22
                }
            }

            ColorSwatch {
                fill: "#FFD60A"
                size: 18
                glows: false
            }

            ColorWheel {
                width: 12
                height: 12
            }
        }
    }
}
