pragma ComponentBehavior: Bound

import Sorrelwick.Umbra
import Sorrelwick.MenuBar
import QtQuick

// The open-history tile: "Open History" over the history's summary, the shortcut's keycaps at
// the trailing end (none when unbound), a crown-coloured glow that stays while the fill follows
// the highlight, and a crown-coloured edge. While another target is highlighted the edge is the
// plain tile edge: a crown outline there would read as the keyboard's place.
MenuBarTile {
    id: root

    readonly property bool showsCrownEdge: root.panel.highlightedKey === ""
        || root.isHighlighted

    targetKey: "openHistory"
    implicitHeight: MenuBarStyle.openHistoryHeight

    Accessible.name: title.text + ", " + summary.text
    Accessible.description: "Opens the clipboard history"

    ShapeShadow {
        objectName: "crownGlow"
        anchors.fill: parent
        cornerRadius: MenuBarStyle.tileRadius
        color: MenuBarStyle.crownGlow
        radius: MenuBarStyle.crownGlowRadius
        z: -1
    }

    Item {
        anchors.fill: parent
        anchors.leftMargin: MenuBarStyle.tilePadding
        anchors.rightMargin: MenuBarStyle.tilePadding

        Column {
            anchors.left: parent.left
            anchors.right: keys.left
            anchors.rightMargin: keys.width > 0 ? MenuBarStyle.tileSpacing : 0
            anchors.verticalCenter: parent.verticalCenter
            spacing: MenuBarStyle.tileLineSpacing

            Text {
                id: title

                width: parent.width
                text: "Open History"
                font: MenuBarStyle.tileTitleFont
                color: UmbraPalette.heading
                elide: Text.ElideRight
            }

            Text {
                id: summary

                objectName: "historySummary"
                width: parent.width
                text: root.panel.historySummary
                font: MenuBarStyle.summaryFont
                color: UmbraPalette.muted
                elide: Text.ElideRight
            }
        }

        KbdCombo {
            id: keys

            objectName: "shortcutKeys"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            visible: root.panel.shortcutKeys.length > 0
            keys: root.panel.shortcutKeys
            size: KbdStyle.Small
            style: KbdStyle.Glass
        }
    }

    ShapeStroke {
        objectName: "crownEdge"
        anchors.fill: parent
        cornerRadius: MenuBarStyle.tileRadius
        color: root.showsCrownEdge ? MenuBarStyle.crownEdge : UmbraPalette.tileEdge
    }

    ShapeStroke {
        objectName: "crownEdgeOutside"
        anchors.fill: parent
        anchors.margins: -1
        visible: root.showsCrownEdge
        cornerRadius: MenuBarStyle.tileRadius + 1
        color: MenuBarStyle.crownEdgeOutside
    }
}
