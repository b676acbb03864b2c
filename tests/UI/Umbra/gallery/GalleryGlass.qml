pragma ComponentBehavior: Bound

import Sorrelwick.Umbra
import QtQuick

// Glass on a window ground: every level in every tone, the shapes (capsule, radius 0, radius
// 16), shadow off with a glow, a glass button nested on a glass card, and tiles.
UmbraWindowModifier {
    id: root

    width: 900
    height: 604

    component Caption: Text {
        color: UmbraPalette.secondary
        font: TextStyle.font(TextStyle.Small)
    }

    Grid {
        x: 40
        y: 36
        columns: 3
        columnSpacing: 36
        rowSpacing: 40

        Repeater {
            model: [
                { level: GlassLevel.Base, tone: GlassTone.Plain, name: "base · plain" },
                { level: GlassLevel.Base, tone: GlassTone.Selected, name: "base · selected" },
                { level: GlassLevel.Base, tone: GlassTone.NeedsYou, name: "base · needsYou" },
                { level: GlassLevel.High, tone: GlassTone.Plain, name: "high · plain" },
                { level: GlassLevel.High, tone: GlassTone.Selected, name: "high · selected" },
                { level: GlassLevel.High, tone: GlassTone.NeedsYou, name: "high · needsYou" },
                { level: GlassLevel.Strip, tone: GlassTone.Plain, name: "strip · plain" },
                { level: GlassLevel.Strip, tone: GlassTone.Selected, name: "strip · selected" },
                { level: GlassLevel.Strip, tone: GlassTone.NeedsYou, name: "strip · needsYou" },
            ]

            Glass {
                id: card

                required property var modelData

                width: 250
                height: 92
                level: modelData.level
                radius: 16
                tone: modelData.tone
                shadow: true

                Caption {
                    x: 16
                    y: 14
                    text: card.modelData.name
                    color: UmbraPalette.heading
                    font: TextStyle.textStyle(TextStyle.BodyStrong)
                }
            }
        }
    }

    Row {
        x: 40
        y: 440
        spacing: 28

        Glass {
            width: 140
            height: 40
            level: GlassLevel.Base
            radius: undefined
            tone: GlassTone.Plain
            shadow: true

            Caption {
                anchors.centerIn: parent
                text: "capsule"
            }
        }

        Glass {
            width: 140
            height: 40
            level: GlassLevel.Base
            radius: 0
            tone: GlassTone.Plain
            shadow: true

            Caption {
                anchors.centerIn: parent
                text: "radius 0"
            }
        }

        Glass {
            width: 160
            height: 40
            level: GlassLevel.Base
            radius: 12
            tone: GlassTone.Selected
            shadow: false

            Caption {
                anchors.centerIn: parent
                text: "no shadow, glow"
            }
        }

        Glass {
            width: 300
            height: 120
            level: GlassLevel.High
            radius: 18
            tone: GlassTone.Plain
            shadow: true

            Caption {
                x: 16
                y: 12
                text: "card with a nested button and tiles"
            }

            Glass {
                x: 16
                y: 44
                width: 110
                height: 34
                level: GlassLevel.Base
                radius: undefined
                tone: GlassTone.Plain
                shadow: true

                Caption {
                    anchors.centerIn: parent
                    text: "nested"
                    color: UmbraPalette.body
                }
            }

            Tile {
                x: 142
                y: 44
                width: 64
                height: 34
                radius: undefined
            }

            Tile {
                x: 218
                y: 44
                width: 64
                height: 34
                radius: 8
            }
        }
    }
}
