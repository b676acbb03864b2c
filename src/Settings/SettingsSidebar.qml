pragma ComponentBehavior: Bound

import Sorrelwick.Umbra
import Sorrelwick.Settings
import QtQuick
import QtQuick.Layouts

// The Settings window's sidebar: the product with its version, one row per page, and the
// history tile at the bottom.
ColumnLayout {
    id: root

    required property SettingsModel model
    required property string version

    readonly property real sideInset: 15
    readonly property real bottomInset: 17
    readonly property real headerTop: 53
    readonly property real navigationTop: 20

    spacing: 0

    RowLayout {
        objectName: "identity"
        Layout.topMargin: root.headerTop
        Layout.leftMargin: root.sideInset + 6
        Layout.rightMargin: root.sideInset + 6
        spacing: 10
        Accessible.role: Accessible.StaticText
        Accessible.name: "Sorrelwick " + root.version

        Item {
            implicitWidth: mark.width
            implicitHeight: mark.height

            CrownHalo {
                anchors.centerIn: parent
                width: 60
                height: 60
            }

            SorrelwickMark {
                id: mark

                size: 26
                color: UmbraPalette.crown
                weight: SorrelwickMarkWeight.Regular
            }
        }

        Text {
            text: "Sorrelwick"
            font: Brand.trackedFont(15, Font.DemiBold, -0.15)
            color: UmbraPalette.heading
        }

        Text {
            objectName: "version"
            text: root.version
            font: Brand.font(12, Font.Normal)
            color: UmbraPalette.muted
        }
    }

    ColumnLayout {
        Layout.topMargin: root.navigationTop
        Layout.leftMargin: root.sideInset
        Layout.rightMargin: root.sideInset
        spacing: 2

        Repeater {
            model: [SettingsPage.General, SettingsPage.Shortcut, SettingsPage.Permissions,
                SettingsPage.History, SettingsPage.Updates]

            SettingsNavRow {
                required property int modelData

                objectName: "navRow"
                Layout.fillWidth: true
                page: modelData
                isCurrent: root.model.page === modelData
                needsYou: modelData === SettingsPage.Permissions && root.model.permissionsNeedYou
                onClicked: root.model.page = modelData
            }
        }
    }

    Item {
        Layout.fillHeight: true
        Layout.minimumHeight: 16
    }

    SettingsHistoryTile {
        objectName: "historyTile"
        Layout.fillWidth: true
        Layout.leftMargin: root.sideInset
        Layout.rightMargin: root.sideInset
        Layout.bottomMargin: root.bottomInset
        model: root.model
    }
}
