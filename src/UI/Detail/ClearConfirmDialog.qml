pragma ComponentBehavior: Bound

import Sorrelwick
import Sorrelwick.Umbra
import QtQuick
import QtQuick.Layouts

// The confirmation between a request to clear the history and the clearing: a dim backdrop over
// the whole area it is given and a card that says how many copies go and how many pinned ones
// stay, with the choices those counts allow. The history panel and the Settings window both show
// it. A click on the backdrop cancels; a click on the card does nothing by itself.
// While enabled it holds the keyboard focus: Tab and Shift+Tab go round its buttons only, Space
// presses the one focused, and on closing the focus goes back where it was.
FocusScope {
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

    // Where the focus was when the dialog opened.
    property Item focusBefore: null

    signal cancel
    signal clear(bool includingPinned)

    onEnabledChanged: {
        if (enabled) {
            focusBefore = Window.activeFocusItem
            forceActiveFocus()
        } else if (focusBefore !== null) {
            focusBefore.forceActiveFocus()
            focusBefore = null
        }
    }

    // The card's buttons in the order Tab visits them.
    function focusableButtons() {
        const buttons = [cancelButton]
        for (let index = 0; index < choices.count; ++index)
            buttons.push(choices.itemAt(index))
        return buttons
    }

    function moveFocus(step) {
        const buttons = focusableButtons()
        const current = buttons.findIndex(button => button.activeFocus)
        const next = current < 0 ? (step > 0 ? 0 : buttons.length - 1)
            : (current + step + buttons.length) % buttons.length
        buttons[next].forceActiveFocus(step > 0 ? Qt.TabFocusReason : Qt.BacktabFocusReason)
    }

    // Here while no button has the focus yet; each button takes Tab the same way before its own
    // handling, which would follow the window's whole focus chain off the card.
    Keys.onTabPressed: moveFocus(1)
    Keys.onBacktabPressed: moveFocus(-1)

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
                    id: cancelButton

                    objectName: "cancelClear"
                    text: "Cancel"
                    kind: UmbraButtonStyle.Quiet
                    size: UmbraButtonStyle.Regular
                    key: "⎋"
                    tabFocus: true
                    Keys.onTabPressed: root.moveFocus(1)
                    Keys.onBacktabPressed: root.moveFocus(-1)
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
                    id: choices

                    model: root.summary.choices

                    delegate: UmbraButton {
                        required property var modelData

                        objectName: "clearChoice"
                        text: modelData.title
                        kind: modelData.kind
                        size: UmbraButtonStyle.Regular
                        key: modelData.key
                        tabFocus: true
                        Keys.onTabPressed: root.moveFocus(1)
                        Keys.onBacktabPressed: root.moveFocus(-1)
                        onClicked: root.clear(modelData.includingPinned)
                    }
                }
            }
        }
    }

    Shortcut {
        sequence: "Escape"
        enabled: root.keyboardShortcuts && root.enabled
        onActivated: root.cancel()
    }

    // The default clear button never clears pinned copies.
    Shortcut {
        sequences: ["Return", "Enter"]
        enabled: root.keyboardShortcuts && root.enabled && root.summary.hasDefault
        onActivated: root.clear(false)
    }
}
