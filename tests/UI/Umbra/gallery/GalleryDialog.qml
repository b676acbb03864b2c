pragma ComponentBehavior: Bound

import Sorrelwick.Umbra
import QtQuick

// The inside of a dark dialog window at the setup guide's size: the ground, the close control
// in the top-left corner and a root view whose top bar is centred on dialogLightsMidline.
Item {
    id: root

    width: 600
    height: 676

    UmbraDialogFrame {
        id: frame

        anchors.fill: parent
    }

    Item {
        id: sample

        readonly property real midline: UmbraEnvironment.dialogLightsMidline(sample)

        parent: frame.rootSlot
        anchors.fill: parent

        Row {
            x: 52
            y: sample.midline - height / 2
            spacing: 8

            SorrelwickMark {
                anchors.verticalCenter: parent.verticalCenter
                size: 16
                color: UmbraPalette.crown
                weight: SorrelwickMarkWeight.MenuBar
            }

            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "Set Up Sorrelwick"
                color: UmbraPalette.secondary
                font: TextStyle.font(TextStyle.SmallStrong)
            }
        }

        Column {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 120
            spacing: 18

            SorrelwickAppIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                size: 96
                edgeOpacity: 0.12
            }

            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Welcome to Sorrelwick"
                color: UmbraPalette.heading
                font: TextStyle.textStyle(TextStyle.Display)
            }

            Glass {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 460
                height: 180
                level: GlassLevel.Base
                radius: 16
                tone: GlassTone.Plain
                shadow: true

                Text {
                    x: 20
                    y: 18
                    width: parent.width - 40
                    wrapMode: Text.WordWrap
                    text: "Content reaches the top edge; drag the ground or this card to move the window."
                    color: UmbraPalette.body
                    font: TextStyle.font(TextStyle.Body)
                }
            }
        }
    }
}
