pragma ComponentBehavior: Bound

import Sorrelwick
import Sorrelwick.Umbra
import QtQuick
import QtQuick.Layouts

// The top of the detail column: the kind of the selected copy over where it came from and how
// long ago it was used, then round buttons for the kind's own action, pinning and deleting.
// Without a selection both lines hold a single space and no button shows.
RowLayout {
    id: root

    required property HistoryViewModel model
    required property var item
    // What the header reads of the item.
    required property var values
    required property var kind
    required property bool isMissing

    readonly property bool hasItem: item !== undefined && kind !== undefined

    spacing: 10

    ColumnLayout {
        Layout.fillWidth: true
        Layout.leftMargin: 8
        Layout.topMargin: 2
        Layout.alignment: Qt.AlignVCenter
        spacing: 3
        Accessible.role: Accessible.StaticText
        Accessible.name: title.text + ", " + meta.text

        Text {
            id: title

            objectName: "kindTitle"
            Layout.fillWidth: true
            text: root.hasItem ? root.values.typeLabel : " "
            font: Brand.trackedFont(18, Font.DemiBold, -0.54)
            color: UmbraPalette.heading
            elide: Text.ElideRight
            maximumLineCount: 1
            Accessible.ignored: true
        }

        Text {
            id: meta

            objectName: "meta"
            Layout.fillWidth: true
            text: root.item !== undefined ? root.model.selectedDetailMeta : " "
            font: Brand.font(12, Font.Normal)
            color: UmbraPalette.muted
            elide: Text.ElideRight
            maximumLineCount: 1
            Accessible.ignored: true
        }
    }

    HeaderButton {
        objectName: "openLinkButton"
        visible: root.hasItem && root.kind === DetailKind.Link
        symbol: "arrow.up.forward.app"
        label: "Open in browser"
        onClicked: root.model.openLink(root.item)
    }

    HeaderButton {
        objectName: "previewButton"
        visible: root.hasItem && root.kind === DetailKind.Image
        symbol: "eye"
        label: "Preview"
        onClicked: root.model.preview(root.item)
    }

    HeaderButton {
        objectName: "revealButton"
        visible: root.hasItem && (root.kind === DetailKind.File || root.kind === DetailKind.Files)
        enabled: !root.isMissing
        symbol: "folder"
        label: "Show in Folder"
        onClicked: root.model.revealInFinder(root.item)
    }

    HeaderButton {
        objectName: "pinButton"
        visible: root.hasItem
        isOn: root.hasItem && root.values.isPinned
        symbol: isOn ? "pin.fill" : "pin"
        label: isOn ? "Unpin" : "Pin"
        onClicked: root.model.togglePin(root.item)
    }

    HeaderButton {
        objectName: "deleteButton"
        Layout.rightMargin: 2
        visible: root.hasItem
        danger: true
        symbol: "trash"
        label: "Delete"
        onClicked: root.model.deleteItem(root.item)
    }

    component HeaderButton: GlassIconButton {
        Layout.topMargin: 2
        Layout.alignment: Qt.AlignVCenter
        size: 34
        glyph: 15
    }
}
