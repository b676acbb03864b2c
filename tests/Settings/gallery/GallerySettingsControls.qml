pragma ComponentBehavior: Bound

import Sorrelwick.Umbra
import Sorrelwick.Settings
import QtQuick

// The Settings window's small controls on a window ground: segmented choices (a selection, none
// matching, one long title), key caps (a shortcut, all modifiers with a function key, a repeated
// key, none), status lines (plain, needing the user, a long one) and meters (-0.5, 0.42, 3).
UmbraWindowModifier {
    id: root

    width: 760
    height: 560

    component Caption: Text {
        color: UmbraPalette.muted
        font: TextStyle.font(TextStyle.Micro)
    }

    Column {
        x: 32
        y: 24
        spacing: 18

        Caption {
            text: "segmented: 500 selected; a selection matching no option; a long title"
        }

        Row {
            spacing: 24

            SettingsSegmented {
                label: "History size"
                options: [{ value: 100, title: "100" }, { value: 250, title: "250" },
                    { value: 500, title: "500" }, { value: 1000, title: "1,000" },
                    { value: 2000, title: "2,000" }]
                selection: 500
            }

            SettingsSegmented {
                label: "History size"
                options: [{ value: 100, title: "100" }, { value: 250, title: "250" }]
                selection: 300
            }

            SettingsSegmented {
                label: "Mode"
                options: [{ value: 1, title: "Short" }, { value: 2, title: "A much longer title" }]
                selection: 2
            }
        }

        Caption {
            text: "key caps: Ctrl+Super+V, every modifier with F12, a repeated key, none (framed)"
        }

        Row {
            spacing: 24

            SettingsKeycaps {
                keys: ["⌃", "⌘", "V"]
            }

            SettingsKeycaps {
                keys: ["⌃", "⌥", "⇧", "⌘", "F12"]
            }

            SettingsKeycaps {
                keys: ["⌘", "⌘"]
            }

            Rectangle {
                width: 40
                height: 26
                color: "transparent"
                border.color: UmbraPalette.rule

                SettingsKeycaps {
                    anchors.centerIn: parent
                    keys: []
                }
            }
        }

        Caption {
            text: "status lines: allowed, unavailable (needs you, pulsing), a long one"
        }

        Row {
            spacing: 24

            SettingsStatus {
                text: "Allowed"
                color: UmbraPalette.success
            }

            SettingsStatus {
                text: "Unavailable"
                color: UmbraPalette.needsYou
                needsYou: true
            }

            SettingsStatus {
                text: "X11 apps only, a status line that is as wide as its text"
                color: UmbraPalette.success
            }
        }

        Caption {
            text: "meters, 240 wide: -0.5, 0.42, 3"
        }

        Column {
            spacing: 12

            Repeater {
                model: [-0.5, 0.42, 3]

                SettingsMeter {
                    required property real modelData

                    width: 240
                    fraction: modelData
                }
            }
        }
    }
}
