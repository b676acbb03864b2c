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
                color: UmbraPalette.needsYou
            }

            Text {
                objectName: "blockedStatus"
                anchors.verticalCenter: parent.verticalCenter
                text: "Return copies instead of pasting"
                font: Brand.font(14, Font.DemiBold)
                color: UmbraPalette.heading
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
            color: UmbraPalette.secondary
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

    // A small drawing of the Automatic pasting card on the Permissions page of Sorrelwick's
    // settings, as it reads while pasting is blocked: its title, and its status in the needs-you
    // colour.
    component SettingPicture: Item {
        objectName: "settingPicture"
        implicitHeight: 40
        Accessible.role: Accessible.Graphic
        Accessible.name: "Settings, Permissions, Automatic pasting: Unavailable"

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
            id: title

            objectName: "pictureTitle"
            anchors.left: icon.right
            anchors.leftMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, Math.max(0, pictureStatus.x - 8 - x))
            elide: Text.ElideRight
            text: "Automatic pasting"
            font: Brand.font(13, Font.Medium)
            color: UmbraPalette.body
            maximumLineCount: 1
            Accessible.ignored: true
        }

        // The page's name keeps 8 points from the title; in a narrow column it gives way first,
        // whole, then the title is cut short, so that nothing runs under the status.
        Text {
            objectName: "picturePage"
            anchors.right: pictureStatus.left
            anchors.rightMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            visible: pictureStatus.x - 10 - title.x - title.implicitWidth - 8 >= implicitWidth
            text: "Permissions"
            font.family: TextStyle.font(TextStyle.MonoSmall).family
            font.pixelSize: 11
            color: UmbraPalette.muted
            maximumLineCount: 1
            Accessible.ignored: true
        }

        Row {
            id: pictureStatus

            objectName: "pictureStatus"
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            spacing: 6
            Accessible.ignored: true

            StatusDot {
                anchors.verticalCenter: parent.verticalCenter
                size: 7
                color: UmbraPalette.needsYou
            }

            // Gives way last, when not even the icon and the status fit.
            Text {
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth,
                    Math.max(0, pictureStatus.parent.width - 12 - icon.x - icon.width - 10 - 13))
                elide: Text.ElideRight
                text: "Unavailable"
                font: TextStyle.font(TextStyle.SmallStrong)
                color: UmbraPalette.needsYou
                maximumLineCount: 1
            }
        }
    }
}
