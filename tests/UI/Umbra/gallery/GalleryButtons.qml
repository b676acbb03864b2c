pragma ComponentBehavior: Bound

import Sorrelwick.Umbra
import QtQuick
import QtQuick.Layouts

// Text buttons on a window ground: every kind in every size, normal, hovered, pressed, disabled
// and with a key cap; a full-width button, a height override, a disabled hovered button; then the
// glass icon buttons in each state and every drawn system symbol.
UmbraWindowModifier {
    id: root

    readonly property var kinds: [
        { kind: UmbraButtonStyle.Primary, name: "primary" },
        { kind: UmbraButtonStyle.Secondary, name: "secondary" },
        { kind: UmbraButtonStyle.SecondaryHigh, name: "secondaryHigh" },
        { kind: UmbraButtonStyle.Quiet, name: "quiet" },
        { kind: UmbraButtonStyle.Destructive, name: "destructive" },
    ]
    readonly property var sizes: [
        { size: UmbraButtonStyle.Small, name: "small" },
        { size: UmbraButtonStyle.Regular, name: "regular" },
        { size: UmbraButtonStyle.Large, name: "large" },
    ]
    readonly property var states: [
        { name: "Normal", hovering: false, down: false, enabled: true, key: "" },
        { name: "Hovered", hovering: true, down: false, enabled: true, key: "" },
        { name: "Pressed", hovering: true, down: true, enabled: true, key: "" },
        { name: "Disabled", hovering: false, down: false, enabled: false, key: "" },
        { name: "Paste", hovering: false, down: false, enabled: true, key: "⏎" },
        { name: "Copy", hovering: true, down: false, enabled: true, key: "⌘" },
    ]

    width: 1240
    height: 1300

    component Caption: Text {
        color: UmbraPalette.muted
        font: TextStyle.font(TextStyle.Micro)
    }

    Column {
        x: 32
        y: 24
        spacing: 22

        Repeater {
            model: root.sizes

            Column {
                id: sizeBlock

                required property var modelData

                spacing: 10

                Caption {
                    text: sizeBlock.modelData.name + ": normal, hovered, pressed, disabled, key cap, key cap hovered"
                }

                Repeater {
                    model: root.kinds

                    Row {
                        id: kindRow

                        required property var modelData

                        spacing: 14

                        Caption {
                            anchors.verticalCenter: parent.verticalCenter
                            width: 90
                            text: kindRow.modelData.name
                        }

                        Repeater {
                            model: root.states

                            UmbraButton {
                                required property var modelData

                                anchors.verticalCenter: parent.verticalCenter
                                kind: kindRow.modelData.kind
                                size: sizeBlock.modelData.size
                                text: modelData.name
                                key: modelData.key
                                hovering: modelData.hovering
                                down: modelData.down
                                enabled: modelData.enabled
                            }
                        }
                    }
                }
            }
        }

        Row {
            spacing: 24

            ColumnLayout {
                width: 300
                spacing: 10

                Caption {
                    text: "full width, with and without a key cap"
                }

                UmbraButton {
                    kind: UmbraButtonStyle.Primary
                    size: UmbraButtonStyle.Large
                    fullWidth: true
                    text: "Paste"
                    key: "⏎"
                }

                UmbraButton {
                    kind: UmbraButtonStyle.Secondary
                    fullWidth: true
                    text: "Open History"
                }
            }

            Column {
                spacing: 10

                Caption {
                    text: "height 34, disabled while hovered"
                }

                Row {
                    spacing: 14

                    UmbraButton {
                        height: 34
                        kind: UmbraButtonStyle.SecondaryHigh
                        text: "Check Now"
                    }

                    UmbraButton {
                        kind: UmbraButtonStyle.Destructive
                        text: "Clear History"
                        key: "⌫"
                        hovering: true
                        enabled: false
                    }
                }
            }
        }

        Column {
            spacing: 10

            Caption {
                text: "icon buttons: normal, hovered, on, danger, danger hovered, disabled, custom glyph"
            }

            Row {
                spacing: 14

                GlassIconButton {
                    symbol: "pin"
                    label: "Pin"
                }

                GlassIconButton {
                    symbol: "doc.on.doc"
                    label: "Copy"
                    hovering: true
                }

                GlassIconButton {
                    symbol: "pin.fill"
                    label: "Unpin"
                    isOn: true
                }

                GlassIconButton {
                    symbol: "trash"
                    label: "Delete"
                    danger: true
                }

                GlassIconButton {
                    symbol: "trash"
                    label: "Delete"
                    danger: true
                    hovering: true
                }

                GlassIconButton {
                    symbol: "gearshape"
                    label: "Settings"
                    enabled: false
                }

                GlassIconButton {
                    label: "Recording"

                    StatusDot {
                        anchors.centerIn: parent
                        size: 10
                        color: UmbraPalette.success
                    }
                }

                GlassIconButton {
                    size: 26
                    glyph: 11
                    symbol: "xmark"
                    label: "Close"
                }
            }
        }

        Column {
            spacing: 8

            Caption {
                text: "system symbols at 15, 20 and 24 points"
            }

            Flow {
                width: 1160
                spacing: 12

                Repeater {
                    model: systemSymbolNames

                    Column {
                        id: symbolCell

                        required property string modelData

                        width: 88
                        spacing: 4

                        Row {
                            spacing: 6

                            Repeater {
                                model: [15, 20, 24]

                                SymbolIcon {
                                    required property real modelData

                                    anchors.bottom: parent.bottom
                                    width: modelData
                                    height: modelData
                                    symbol: symbolCell.modelData
                                    color: UmbraPalette.heading
                                }
                            }
                        }

                        Caption {
                            width: parent.width
                            text: symbolCell.modelData
                            elide: Text.ElideRight
                        }
                    }
                }
            }
        }
    }
}
