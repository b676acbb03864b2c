pragma ComponentBehavior: Bound

import Sorrelwick.Umbra
import Sorrelwick.Settings
import QtQuick
import QtQuick.Layouts

// The sidebar's summary of the history: the room it takes, the copies kept against the limit
// with a meter, and the pinned ones. A click, or Space or Return once Tab reaches it, shows the
// History page.
Tile {
    id: root

    required property SettingsModel model

    readonly property real padding: 13

    radius: 14
    implicitHeight: column.implicitHeight + 2 * root.padding
    Accessible.role: Accessible.Button
    Accessible.name: "History, " + root.model.tileCount + root.model.tileLimit
    Accessible.description: "Shows the History page"
    Accessible.onPressAction: root.model.page = SettingsPage.History
    activeFocusOnTab: true
    Keys.onSpacePressed: root.model.page = SettingsPage.History
    Keys.onReturnPressed: root.model.page = SettingsPage.History
    Keys.onEnterPressed: root.model.page = SettingsPage.History

    // On the tile itself: among the content it would widen the tile it measures.
    UmbraFocusRing {
        parent: root
        shown: root.activeFocus
        cornerRadius: root.radius
    }

    ColumnLayout {
        id: column

        x: root.padding
        y: root.padding
        width: root.width - 2 * root.padding
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            Text {
                Layout.fillWidth: true
                text: "History"
                font: Brand.font(12, Font.Medium)
                color: UmbraPalette.muted
            }

            Text {
                objectName: "diskUse"
                text: root.model.tileDiskUse
                visible: text.length > 0
                font: Brand.font(12, Font.Medium)
                color: UmbraPalette.muted
            }
        }

        Row {
            objectName: "countLine"
            Layout.topMargin: 6

            Text {
                text: root.model.tileCount
                font: Brand.font(14, Font.DemiBold)
                color: UmbraPalette.heading
            }

            Text {
                text: root.model.tileLimit
                font: Brand.font(14, Font.Medium)
                color: UmbraPalette.muted
            }
        }

        SettingsMeter {
            objectName: "meter"
            Layout.topMargin: 8
            Layout.fillWidth: true
            fraction: root.model.tileFraction
        }

        Text {
            objectName: "pinnedLine"
            Layout.topMargin: 8
            Layout.fillWidth: true
            text: root.model.tilePinnedLine
            font: Brand.font(12, Font.Normal)
            color: UmbraPalette.muted
            wrapMode: Text.Wrap
        }
    }

    ShapeFill {
        anchors.fill: parent
        cornerRadius: 14
        color: "white"
        opacity: hover.hovered ? 0.03 : 0

        Behavior on opacity {
            UmbraNumberAnimation {
                change: UmbraMotion.Hover
            }
        }
    }

    HoverHandler {
        id: hover
    }

    TapHandler {
        onTapped: root.model.page = SettingsPage.History
    }
}
