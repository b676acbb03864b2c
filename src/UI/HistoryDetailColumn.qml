pragma ComponentBehavior: Bound

import Sorrelwick
import Sorrelwick.Umbra
import QtQuick
import QtQuick.Layouts

// The history window's right column for the selected item: the header, the preview card with its
// facts, the auto-paste-blocked card's place while automatic pasting lacks trust, and the action
// row. With nothing selected it keeps the same frame around an empty card. It only reads the
// model and calls it; the formats line of the facts comes loaded from the model.
Item {
    id: root

    required property HistoryViewModel model

    readonly property var item: model.selectedItem
    readonly property var values: model.selectedValues
    readonly property var kind: model.selectedDetailKind
    readonly property bool isMissing: model.selectedFilesMissing
    readonly property bool hasItem: item !== undefined && kind !== undefined

    implicitWidth: 508
    implicitHeight: 582

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        DetailHeader {
            Layout.fillWidth: true
            Layout.preferredHeight: 50
            Layout.bottomMargin: 8
            model: root.model
            item: root.item
            values: root.values
            kind: root.kind
            isMissing: root.isMissing
        }

        // One card, made once: moving the selection rebinds it, and within the card the preview
        // of the kind, rather than making them again at every keystroke; while nothing is
        // selected (a search that finds nothing) it is hidden behind the empty card, not taken
        // down. Repeaters of 1 item, as Qt 6.4's Loader refuses components of a file with bound
        // components.
        Repeater {
            model: 1

            delegate: DetailPreviewCard {
                visible: root.hasItem
                Layout.fillWidth: true
                Layout.fillHeight: true
                model: root.model
                item: root.item
                // Hidden while nothing is selected; the kind then only pads it.
                kind: root.hasItem ? root.kind : DetailKind.Text
                fileState: root.model.selectedFileState
                showsFacts: !root.model.autoPasteBlocked
                // Read once per change: the kept card reads no list property element by element,
                // each read of which would read the whole list again.
                facts: Array.from(root.model.selectedDetailFacts)
            }
        }

        Repeater {
            model: 1

            delegate: EmptyPreviewCard {
                visible: !root.hasItem
                Layout.fillWidth: true
                Layout.fillHeight: true
            }
        }

        // The auto-paste-blocked card, 10 points above the action row while auto-paste is blocked.
        Item {
            id: blockedCardPlace

            objectName: "blockedCardPlace"
            Layout.fillWidth: true
            Layout.topMargin: 10
            implicitHeight: childrenRect.height
            visible: root.model.autoPasteBlocked

            AutoPasteBlockedCard {
                width: blockedCardPlace.width
                model: root.model
            }
        }

        DetailActionRow {
            Layout.fillWidth: true
            Layout.preferredHeight: 46
            Layout.topMargin: 10
            model: root.model
            item: root.item
            kind: root.kind
            isMissing: root.isMissing
        }
    }
}
