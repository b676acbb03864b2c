pragma ComponentBehavior: Bound

import Sorrelwick
import Sorrelwick.Umbra
import QtQuick
import QtQuick.Layouts

// The bottom of the detail column: the key hints, which give way one level at a time when the
// row is narrow, the Copy or Open button where the selection has one, and the primary button
// with its Return cap. The titles, hints and enabled states come from the model.
RowLayout {
    id: root

    required property HistoryViewModel model
    required property var item
    required property var kind
    required property bool isMissing

    readonly property bool hasItem: item !== undefined && kind !== undefined
    readonly property var actions: model.selectedDetailActions

    spacing: 14

    FittedHints {
        Layout.fillWidth: true
        Layout.leftMargin: 8
        Layout.alignment: Qt.AlignVCenter
        // Copied at each change: an element read of the model's list property reads the whole
        // list again.
        hints: Array.from(root.model.selectedDetailHints)
        levels: Array.from(root.model.selectedDetailHintLevels)
    }

    UmbraButton {
        id: secondary

        objectName: "secondaryButton"
        readonly property bool opens: root.actions.secondary === DetailActions.Open

        visible: root.hasItem && root.actions.secondary !== DetailActions.None
        enabled: root.actions.enabled
        kind: UmbraButtonStyle.Secondary
        size: UmbraButtonStyle.Regular
        text: opens ? "Open" : "Copy"
        Accessible.name: text
        onClicked: opens ? root.model.openFiles(root.item) : root.model.copySelected()

        contentItem: Row {
            spacing: 8

            SymbolIcon {
                anchors.verticalCenter: parent.verticalCenter
                width: 13
                height: 13
                symbol: secondary.opens ? "arrow.up.forward.app" : "square.on.square"
                color: UmbraButtonStyle.titleColor(UmbraButtonStyle.Secondary, secondary.hovering)
            }

            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: secondary.text
                font: secondary.font
                color: UmbraButtonStyle.titleColor(UmbraButtonStyle.Secondary, secondary.hovering)
            }
        }
    }

    UmbraButton {
        objectName: "primaryButton"
        enabled: root.hasItem && root.actions.enabled
        kind: UmbraButtonStyle.Primary
        size: UmbraButtonStyle.Regular
        key: PanelKeys.symbols(PanelKeys.Paste)[0]
        text: root.actions.primaryTitle
        onClicked: root.model.pasteSelected()
    }

    // One candidate row per level, each with the hints that yield at most that much; the first
    // that fits the width shows, else the last. Rows and hints are made for the most levels and
    // hints shown so far and kept, those beyond the current ones hidden.
    component FittedHints: Item {
        id: fitted

        // Plain arrays of DetailHint values and of levels.
        required property var hints
        required property var levels
        readonly property int shown: {
            for (let i = 0; i < Math.min(levels.length, candidates.count); ++i) {
                const row = candidates.itemAt(i)
                if (row && row.implicitWidth <= width)
                    return i
            }
            return levels.length - 1
        }

        implicitHeight: 22

        MostShown {
            id: madeRows

            count: fitted.levels.length
        }

        MostShown {
            id: madeHints

            count: fitted.hints.length
        }

        Repeater {
            id: candidates

            model: madeRows.most

            delegate: Row {
                id: candidate

                required property int index
                readonly property int level: fitted.levels[index] ?? 0

                objectName: "hintRow"
                anchors.verticalCenter: parent.verticalCenter
                visible: index < fitted.levels.length
                spacing: 14
                // Hidden by opacity: a hidden row would measure nothing.
                opacity: index === fitted.shown ? 1 : 0
                Accessible.ignored: opacity === 0

                Repeater {
                    model: madeHints.most

                    delegate: KeyHint {
                        required property int index
                        readonly property var hint: fitted.hints[index]
                        // None while a row that went is being taken down.
                        readonly property int level: candidate?.level ?? 0

                        objectName: "hint"
                        visible: hint !== undefined && hint.yields <= level
                        keys: hint !== undefined ? hint.keys : []
                        label: hint !== undefined ? hint.label : ""
                    }
                }
            }
        }
    }
}
