pragma ComponentBehavior: Bound

import Sorrelwick.Umbra
import QtQuick

// The small controls on a window ground: switches on and off, enabled and disabled, with and
// without a label; key caps in both sizes and styles (the accent style on a yellow and a red
// fill), combinations and hints; status dots and lines; rules; crown halos; the selected-row
// look on and off; a tooltip.
UmbraWindowModifier {
    id: root

    width: 900
    height: 860

    component Caption: Text {
        color: UmbraPalette.muted
        font: TextStyle.font(TextStyle.Micro)
    }

    component Label: Text {
        color: UmbraPalette.body
        font: TextStyle.font(TextStyle.Small)
    }

    Column {
        x: 32
        y: 24
        spacing: 22

        Caption {
            text: "switches: on, off, disabled on, disabled off, labelled rows"
        }

        Row {
            spacing: 24

            UmbraSwitch {
                checked: true
            }

            UmbraSwitch {
                checked: false
            }

            UmbraSwitch {
                checked: true
                enabled: false
            }

            UmbraSwitch {
                checked: false
                enabled: false
            }

            UmbraSwitch {
                width: 260
                checked: true

                Label {
                    text: "Record copies"
                }
            }

            UmbraSwitch {
                width: 260
                checked: false

                Label {
                    text: "Paste automatically"
                }
            }
        }

        Caption {
            text: "key caps: regular and small, glass, on yellow, on red"
        }

        Row {
            spacing: 28

            Repeater {
                model: [KbdStyle.Regular, KbdStyle.Small]

                Row {
                    id: capRow

                    required property int modelData

                    spacing: 8

                    Repeater {
                        model: ["⌘", "⌃", "⌥", "⇧", "⏎", "⎋", "⌫", "↑", "V", "space"]

                        Kbd {
                            required property string modelData

                            anchors.verticalCenter: parent.verticalCenter
                            key: modelData
                            size: capRow.modelData
                        }
                    }
                }
            }
        }

        Row {
            spacing: 20

            Repeater {
                model: [UmbraPalette.crown, UmbraPalette.destructive]

                Rectangle {
                    id: accent

                    required property color modelData

                    width: 280
                    height: 40
                    radius: 12
                    color: modelData

                    Row {
                        anchors.centerIn: parent
                        spacing: 8

                        Kbd {
                            key: "⏎"
                            style: KbdStyle.OnAccent
                        }

                        Kbd {
                            key: "⌘"
                            style: KbdStyle.OnAccent
                        }

                        Kbd {
                            key: "⏎"
                            size: KbdStyle.Small
                            style: KbdStyle.OnAccent
                        }

                        Kbd {
                            key: "⌫"
                            size: KbdStyle.Small
                            style: KbdStyle.OnAccent
                        }
                    }
                }
            }
        }

        Caption {
            text: "combinations (modifiers reordered Ctrl, Alt, Shift, Super), an empty one, hints"
        }

        Row {
            spacing: 24

            KbdCombo {
                keys: ["⌃", "⌘", "V"]
            }

            KbdCombo {
                keys: ["⇧", "⌥", "⌘", "K"]
            }

            KbdCombo {
                keys: ["⌘", "⌘"]
                size: KbdStyle.Small
            }

            Rectangle {
                width: 40
                height: 22
                color: "transparent"
                border.color: UmbraPalette.rule

                KbdCombo {
                    anchors.centerIn: parent
                    keys: []
                }
            }

            KeyHint {
                keys: ["⏎"]
                label: "Paste"
            }

            KeyHint {
                keys: ["⌘", "P"]
                label: "Pin"
            }

            KeyHint {
                keys: ["↑", "↓"]
                label: "Move"
            }
        }

        Caption {
            text: "status dots and lines: body and meta"
        }

        Row {
            spacing: 24

            StatusDot {
                anchors.verticalCenter: parent.verticalCenter
                size: 7
                color: UmbraPalette.success
            }

            StatusDot {
                anchors.verticalCenter: parent.verticalCenter
                size: 10
                color: UmbraPalette.needsYou
            }

            StatusLine {
                text: "Recording · 1,204 copies"
                dot: UmbraPalette.success
                style: StatusLineStyle.Body
            }

            StatusLine {
                text: "Paused since 09:41"
                dot: UmbraPalette.needsYou
                style: StatusLineStyle.Meta
            }

            StatusLine {
                text: "Accessibility not granted"
                dot: UmbraPalette.destructive
                style: StatusLineStyle.Meta
            }
        }

        Caption {
            text: "rules: full width, inset 16 and 40, separator colour"
        }

        Column {
            width: 400
            spacing: 10

            GlassRule {
                width: parent.width
            }

            GlassRule {
                width: parent.width
                leading: 16
                trailing: 40
            }

            GlassRule {
                width: parent.width
                color: UmbraPalette.separator
            }
        }

        Caption {
            text: "crown halos: opacity 1, 0.7 (120 × 120), 1 in 200 × 80; selected rows: on, off"
        }

        Row {
            spacing: 24

            CrownHalo {
                width: 120
                height: 120
            }

            CrownHalo {
                width: 120
                height: 120
                opacity: 0.7
            }

            CrownHalo {
                width: 200
                height: 80
                anchors.verticalCenter: parent.verticalCenter
            }

            Column {
                spacing: 12
                anchors.verticalCenter: parent.verticalCenter

                Repeater {
                    model: [true, false]

                    SelectedRow {
                        id: row

                        required property bool modelData

                        width: 300
                        height: 52
                        isSelected: modelData
                        radius: 12

                        Label {
                            x: 16
                            anchors.verticalCenter: parent.verticalCenter
                            text: row.modelData ? "A selected row" : "A row that is not selected"
                        }
                    }
                }
            }
        }

        Caption {
            text: "tooltip: shown below the control it describes"
        }

        Item {
            width: 420
            height: 64

            UmbraButton {
                text: "Clear history…"
                kind: UmbraButtonStyle.Quiet
                size: UmbraButtonStyle.Small

                UmbraToolTip {
                    hovered: true
                    delay: 0
                    text: "Clear the clipboard history (Ctrl+Shift+Backspace)"
                }
            }
        }
    }
}
