pragma ComponentBehavior: Bound

import Sorrelwick
import Sorrelwick.Umbra
import QtQuick
import QtQuick.Controls.Basic

// The context menu of a history row, drawn with the kit: Paste (or Copy), Preview for images,
// Open and Show in Folder for files (disabled when the files are gone), Pin or Unpin, Delete.
// The shortcuts beside the items are the panel's keys, which the panel handles: it learns from
// the model which row the menu is open on and acts on that row, and closes the menu through the
// model. The arrows move the highlight here, and Return goes to a highlighted entry.
Menu {
    id: root

    required property HistoryViewModel model
    // The row the menu was opened on.
    property var entry: null
    readonly property bool isFile: entry !== null && entry.openLabel !== ""

    // Opens the menu for a row: under the pointer, or opened from the keyboard, below the row's
    // leading part.
    function openFor(row, fromKeyboard) {
        entry = row;
        root.model.openRowMenu(row.item);
        if (fromKeyboard)
            popup(row, 24, row.height);
        else
            popup();
    }

    onClosed: root.model.closeRowMenu()
    // The highlighted entry holds the focus, so that Return reaches it also after a hover.
    onCurrentIndexChanged: {
        root.model.rowMenuHighlighted = currentIndex >= 0;
        if (currentIndex >= 0)
            itemAt(currentIndex).forceActiveFocus();
    }

    Connections {
        target: root.model

        function onRowMenuChanged() {
            if (!root.model.isRowMenuOpen)
                root.close();
        }
    }

    padding: 6
    implicitWidth: 220

    background: Glass {
        level: GlassLevel.High
        radius: 10
        tone: GlassTone.Plain
        shadow: true
    }

    MenuEntry {
        text: root.model.willAutoPaste ? "Paste" : "Copy"
        shortcutLabel: PanelKeys.menuLabel(PanelKeys.Paste)
        onTriggered: root.model.paste(root.entry.item)
    }

    // Entries that do not apply are hidden and disabled: the arrows pass over disabled entries
    // only, and a hidden one highlighted would take Return and do nothing.
    MenuEntry {
        visible: root.entry !== null && root.entry.isImage
        height: root.entry !== null && root.entry.isImage ? implicitHeight : 0
        enabled: root.entry !== null && root.entry.isImage
        text: "Preview"
        onTriggered: root.model.preview(root.entry.item)
    }

    MenuSeparator {
        visible: root.isFile
        height: root.isFile ? implicitHeight : 0
        contentItem: Rectangle {
            implicitHeight: 1
            color: UmbraPalette.separator
        }
    }

    MenuEntry {
        visible: root.isFile
        height: root.isFile ? implicitHeight : 0
        enabled: root.isFile && !root.entry.isMissing
        text: root.isFile ? root.entry.openLabel : ""
        onTriggered: root.model.openFiles(root.entry.item)
    }

    MenuEntry {
        visible: root.isFile
        height: root.isFile ? implicitHeight : 0
        enabled: root.isFile && !root.entry.isMissing
        text: "Show in Folder"
        onTriggered: root.model.revealInFinder(root.entry.item)
    }

    MenuSeparator {
        contentItem: Rectangle {
            implicitHeight: 1
            color: UmbraPalette.separator
        }
    }

    MenuEntry {
        text: root.entry !== null && root.entry.isPinned ? "Unpin" : "Pin"
        shortcutLabel: PanelKeys.menuLabel(PanelKeys.Pin)
        onTriggered: root.model.togglePin(root.entry.item)
    }

    MenuEntry {
        text: "Delete"
        shortcutLabel: PanelKeys.menuLabel(PanelKeys.Delete)
        destructive: true
        onTriggered: root.model.deleteItem(root.entry.item)
    }

    // A plain text item with its shortcut label on the right; lit while hovered.
    component MenuEntry: MenuItem {
        id: menuEntry

        property string shortcutLabel
        property bool destructive: false

        objectName: "menuEntry"
        implicitHeight: 28
        leftPadding: 10
        rightPadding: 10
        opacity: enabled ? 1 : 0.4
        Keys.onReturnPressed: menuEntry.triggered()
        Keys.onEnterPressed: menuEntry.triggered()

        // A template has no style delegate that deferring would spare.
        contentItem: Item { // qmllint disable deferred-property-id
            implicitWidth: label.implicitWidth + shortcut.implicitWidth + 24

            Text {
                id: label

                anchors.verticalCenter: parent.verticalCenter
                text: menuEntry.text
                font: Brand.font(13, Font.Normal)
                color: menuEntry.destructive ? UmbraPalette.destructive : UmbraPalette.heading
            }

            Text {
                id: shortcut

                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: menuEntry.shortcutLabel
                font: Brand.font(12, Font.Normal)
                color: UmbraPalette.muted
            }
        }

        background: ShapeFill {
            cornerRadius: 6
            color: menuEntry.highlighted ? Qt.rgba(1, 1, 1, 0.1) : "transparent"
        }
    }
}
