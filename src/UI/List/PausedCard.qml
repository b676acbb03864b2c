pragma ComponentBehavior: Bound

import Sorrelwick
import Sorrelwick.Umbra
import QtQuick
import QtQuick.Layouts

// The card shown while recording is paused, with the button that resumes it for the whole
// application.
Item {
    id: root

    required property ListColumnServices services

    implicitHeight: row.implicitHeight + 30
    Accessible.role: Accessible.Grouping
    Accessible.name: "Recording is paused"

    Glass {
        anchors.fill: parent
        level: GlassLevel.Base
        radius: 16
        tone: GlassTone.Plain
        shadow: true
    }

    RowLayout {
        id: row

        anchors {
            fill: parent
            topMargin: 15
            leftMargin: 17
            bottomMargin: 15
            rightMargin: 15
        }
        spacing: 12

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 3

            Row {
                spacing: 8

                Row {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 2
                    Accessible.ignored: true

                    Repeater {
                        model: 2

                        delegate: ShapeFill {
                            width: 3
                            height: 11
                            cornerRadius: 1
                            color: UmbraPalette.secondary
                        }
                    }
                }

                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Recording is paused"
                    font: Brand.font(14, Font.DemiBold)
                    color: UmbraPalette.heading
                }
            }

            Text {
                Layout.fillWidth: true
                text: "What you copy now is not saved. Everything below stays."
                wrapMode: Text.Wrap
                font: Brand.font(12.5, Font.Normal)
                lineHeightMode: Text.FixedHeight
                lineHeight: fontInfo.pixelSize * 1.2 + 2.5
                color: UmbraPalette.muted
            }
        }

        UmbraButton {
            objectName: "resume"
            text: "Resume"
            kind: UmbraButtonStyle.SecondaryHigh
            size: UmbraButtonStyle.Regular
            implicitHeight: 34
            onClicked: root.services.resumeRecording()
        }
    }
}
