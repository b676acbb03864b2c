pragma ComponentBehavior: Bound

import Sorrelwick
import Sorrelwick.Umbra
import QtQuick
import QtQuick.Layouts

// The confirmation between a request to clear the history and the clearing: a dim backdrop over
// the whole area it is given and a card that says how many copies go and how many pinned ones
// stay, with the choices those counts allow. The history panel and the Settings window both show
// it. A click on the backdrop cancels; a click on the card does nothing by itself.
Item {
    id: root

    // Every item of the history, pinned ones included, and the pinned ones.
    required property int total
    required property int pinned
    // How far below the area's top the card's top edge lies; undefined centres the card. (Item
    // already has a top, the anchor line.)
    property var cardTop
    // Whether Escape runs Cancel and Return (or keypad Enter) the default clear button. Off where
    // the window's own key handling decides, as in the history panel.
    property bool keyboardShortcuts: false

    readonly property clearConfirmSummary summary: ClearConfirmSummaries.of(total, pinned)

    signal cancel
    signal clear(bool includingPinned)

    Accessible.role: Accessible.Dialog
    Accessible.name: "Clear your clipboard history?"

    Rectangle {
        id: backdrop

        objectName: "clearBackdrop"
        anchors.fill: parent
        color: Qt.rgba(6 / 255, 6 / 255, 6 / 255, 1)
        opacity: 0.58

        MouseArea {
            anchors.fill: parent
            onClicked: root.cancel()
        }
    }

    Glass {
        id: card

        objectName: "clearCard"
        x: Math.round((root.width - width) / 2)
        y: root.cardTop === undefined || root.cardTop === null ? Math.round((root.height - height) / 2)
            : root.cardTop
        // Wider only when the buttons need it: counts of thousands, pinned copies being kept
        // past the history's limit, name more digits than the card's width holds.
        width: Math.max(492, buttons.implicitWidth + content.anchors.leftMargin
            + content.anchors.rightMargin)
        height: content.implicitHeight + content.anchors.topMargin + content.anchors.bottomMargin
        level: GlassLevel.High
        radius: 22
        tone: GlassTone.Plain
        shadow: true

        // Takes the clicks that miss the buttons, so that they never reach the backdrop.
        MouseArea {
            anchors.fill: parent
        }

        RedLight {
            objectName: "redLight"
            anchors.fill: parent
            cornerRadius: 22
            Accessible.ignored: true
        }

        ColumnLayout {
            id: content

            anchors {
                fill: parent
                topMargin: 27
                leftMargin: 27
                rightMargin: 27
                bottomMargin: 23
            }
            spacing: 0

            Text {
                Layout.fillWidth: true
                text: "Clear your clipboard history?"
                font: Brand.trackedFont(20, Font.DemiBold, -0.6)
                lineHeightMode: Text.FixedHeight
                lineHeight: 26
                color: UmbraPalette.heading
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }

            Text {
                Layout.fillWidth: true
                Layout.topMargin: 6
                text: "Copied images are deleted from disk too. This cannot be undone."
                wrapMode: Text.Wrap
                font: Brand.font(14, Font.Normal)
                lineHeightMode: Text.FixedHeight
                lineHeight: 21
                color: UmbraPalette.secondary
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }

            ClearBar {
                objectName: "clearBar"
                Layout.fillWidth: true
                Layout.topMargin: 22
                implicitHeight: 10
                goes: root.summary.goes
                stays: root.summary.stays
                Accessible.ignored: true
            }

            RowLayout {
                Layout.fillWidth: true
                Layout.topMargin: 10

                StatusLine {
                    objectName: "goesLegend"
                    visible: root.summary.hasGoes
                    text: root.summary.goesText
                    style: StatusLineStyle.Body
                    dot: UmbraPalette.destructive
                }

                Text {
                    objectName: "nothingToClear"
                    visible: !root.summary.hasGoes
                    text: root.summary.goesText
                    font: Brand.font(13, Font.Normal)
                    color: UmbraPalette.muted
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }

                Item {
                    Layout.fillWidth: true
                    Layout.minimumWidth: 12
                }

                StatusLine {
                    objectName: "staysLegend"
                    visible: root.summary.staysText !== ""
                    text: root.summary.staysText
                    style: StatusLineStyle.Body
                    dot: UmbraPalette.body
                }
            }

            RowLayout {
                id: buttons

                Layout.fillWidth: true
                Layout.topMargin: 26
                spacing: 5

                UmbraButton {
                    objectName: "cancelClear"
                    text: "Cancel"
                    kind: UmbraButtonStyle.Quiet
                    size: UmbraButtonStyle.Regular
                    key: "⎋"
                    onClicked: root.cancel()
                }

                // With the row's spacing on both sides Cancel stays at least 10 from the clear
                // buttons, so the spacer itself may close up: the widest pair of clear buttons
                // ("Clear all 1,000", "Clear 999, keep pinned") then still fits the card beside
                // Cancel and its "Esc" cap.
                Item {
                    Layout.fillWidth: true
                }

                Repeater {
                    model: root.summary.choices

                    delegate: UmbraButton {
                        required property var modelData

                        objectName: "clearChoice"
                        text: modelData.title
                        kind: modelData.kind
                        size: UmbraButtonStyle.Regular
                        key: modelData.key
                        onClicked: root.clear(modelData.includingPinned)
                    }
                }
            }
        }
    }

    Shortcut {
        sequence: "Escape"
        enabled: root.keyboardShortcuts && root.visible
        onActivated: root.cancel()
    }

    // The default clear button never clears pinned copies.
    Shortcut {
        sequences: ["Return", "Enter"]
        enabled: root.keyboardShortcuts && root.visible && root.summary.hasDefault
        onActivated: root.clear(false)
    }
}
