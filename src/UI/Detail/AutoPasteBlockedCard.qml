pragma ComponentBehavior: Bound

import Sorrelwick
import Sorrelwick.Umbra
import QtQuick
import QtQuick.Layouts

// The card that tells, under the preview, that choosing a copy only puts it on the clipboard:
// automatic pasting is on but this session lets Sorrelwick press no keys in other applications.
// Its button asks the panel controller to open Sorrelwick's own Permissions settings. It has no
// state and nothing that dismisses it; the detail column shows it while the model's
// autoPasteBlocked is true.
Item {
    id: root

    required property HistoryViewModel model

    // The card keeps its height; when the explanation wraps long, the top and bottom padding give
    // way equally before any row would overlap another.
    readonly property real cardHeight: 136
    readonly property real sidePadding: 19
    readonly property real endPadding: Math.max(0, Math.min(17, (cardHeight - rows.minimumHeight) / 2))

    implicitHeight: Math.max(cardHeight, rows.minimumHeight)
    Accessible.role: Accessible.Grouping

    Glass {
        anchors.fill: parent
        level: GlassLevel.Base
        radius: 18
        tone: GlassTone.NeedsYou
        shadow: true
    }

    ColumnLayout {
        id: rows

        readonly property real minimumHeight: status.implicitHeight + explanation.Layout.topMargin
            + explanation.implicitHeight + spacer.Layout.minimumHeight + actions.implicitHeight

        anchors {
            fill: parent
            leftMargin: root.sidePadding
            rightMargin: root.sidePadding
            topMargin: root.endPadding
            bottomMargin: root.endPadding
        }
        spacing: 0

        Row {
            id: status

            spacing: 8

            StatusDot {
                anchors.verticalCenter: parent.verticalCenter
                size: 7
                color: Palette.needsYou
            }

            Text {
                objectName: "blockedStatus"
                anchors.verticalCenter: parent.verticalCenter
                text: "Return copies instead of pasting"
                font: Brand.font(14, Font.DemiBold)
                color: Palette.heading
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }

        Text {
            id: explanation

            objectName: "blockedExplanation"
            Layout.fillWidth: true
            Layout.topMargin: 4
            text: "Paste automatically is on, but this session doesn’t let Sorrelwick press Ctrl+V in other apps. Settings says why:"
            wrapMode: Text.Wrap
            font: Brand.font(12.5, Font.Normal)
            lineHeightMode: Text.FixedHeight
            lineHeight: 18
            color: Palette.secondary
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        Item {
            id: spacer

            Layout.fillHeight: true
            Layout.minimumHeight: 8
        }

        RowLayout {
            id: actions

            objectName: "blockedActions"
            Layout.fillWidth: true
            spacing: 10

            SettingPicture {
                Layout.fillWidth: true
            }

            UmbraButton {
                objectName: "openSettings"
                text: "Open Settings"
                kind: UmbraButtonStyle.SecondaryHigh
                size: UmbraButtonStyle.Regular
                implicitHeight: 40
                onClicked: root.model.grantAccessibility()
            }
        }
    }

    // A small drawing of Sorrelwick's "Automatic pasting" row in its own settings, switched off.
    component SettingPicture: Item {
        objectName: "settingPicture"
        implicitHeight: 40
        Accessible.role: Accessible.Graphic
        Accessible.name: "Automatic pasting for Sorrelwick: off"

        ShapeFill {
            anchors.fill: parent
            cornerRadius: 12
            color: Qt.rgba(0, 0, 0, 0.3)
        }

        ShapeStroke {
            anchors.fill: parent
            cornerRadius: 12
            color: Qt.rgba(1, 1, 1, 0.07)
        }

        SorrelwickAppIcon {
            id: icon

            x: 9
            anchors.verticalCenter: parent.verticalCenter
            size: 22
            edgeOpacity: 0.18
            Accessible.ignored: true
        }

        Text {
            id: name

            anchors.left: icon.right
            anchors.leftMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            text: "Sorrelwick"
            font: Brand.font(13, Font.Medium)
            color: Palette.body
            maximumLineCount: 1
            Accessible.ignored: true
        }

        // Keeps 8 points from the name and gives way first in a narrow column, so that nothing
        // runs under the switch.
        Text {
            anchors.right: track.left
            anchors.rightMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, Math.min(implicitWidth, track.x - 10 - name.x - name.width - 10 - 8))
            elide: Text.ElideRight
            text: "Automatic pasting"
            font.family: TextStyle.font(TextStyle.MonoSmall).family
            font.pixelSize: 11
            color: Palette.muted
            maximumLineCount: 1
            Accessible.ignored: true
        }

        Item {
            id: track

            anchors.right: parent.right
            anchors.rightMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            width: 32
            height: 20
            Accessible.ignored: true

            ShapeFill {
                anchors.fill: parent
                color: Qt.rgba(1, 1, 1, 0.16)
            }

            Rectangle {
                x: 3
                anchors.verticalCenter: parent.verticalCenter
                width: 14
                height: 14
                radius: 7
                color: Palette.body
            }
        }
    }
}
