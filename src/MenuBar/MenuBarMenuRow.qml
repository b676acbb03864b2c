pragma ComponentBehavior: Bound

import Sorrelwick.Umbra
import Sorrelwick.MenuBar
import QtQuick

// One menu row of the tray panel: its title and, at the trailing end, the keycaps of the panel's
// own shortcut for it (labels only: the controller handles the keys). Highlighted, the title
// brightens on a faint white fill; disabled, the row dims to 0.4 and stays dark.
MenuBarTargetArea {
    id: root

    required property string title
    property var keys: []

    implicitHeight: MenuBarStyle.menuRowHeight
    opacity: UmbraButtonStyle.opacity(isEnabled, false)

    Accessible.name: title

    ShapeFill {
        objectName: "rowFill"
        anchors.fill: parent
        cornerRadius: MenuBarStyle.menuRowRadius
        color: root.isHighlighted ? MenuBarStyle.rowHighlight : "transparent"
    }

    Text {
        objectName: "rowTitle"
        anchors.left: parent.left
        anchors.leftMargin: MenuBarStyle.rowPadding
        anchors.right: caps.left
        anchors.rightMargin: MenuBarStyle.menuRowSpacing
        anchors.verticalCenter: parent.verticalCenter
        text: root.title
        font: MenuBarStyle.menuRowFont
        color: root.isHighlighted ? UmbraPalette.heading : UmbraPalette.body
        elide: Text.ElideRight
    }

    Row {
        id: caps

        anchors.right: parent.right
        anchors.rightMargin: MenuBarStyle.rowPadding
        anchors.verticalCenter: parent.verticalCenter
        spacing: MenuBarStyle.keycapSpacing
        Accessible.ignored: true

        Repeater {
            model: root.keys

            Kbd {
                required property string modelData

                key: modelData
                size: KbdStyle.Small
                style: KbdStyle.Glass
                Accessible.ignored: true
            }
        }
    }
}
