pragma ComponentBehavior: Bound

import Sorrelwick.Umbra
import Sorrelwick.Settings
import QtQuick

// The Settings page frame on a window ground: a page header over groups of rows (no detail, a
// wrapped detail, a state colour, a monospaced path cut in its middle, an accessory), switch
// rows on, off and disabled; beside it a narrow page whose subtitle wraps.
UmbraWindowModifier {
    id: root

    width: 1040
    height: 860

    SettingsPageLayout {
        x: 32
        y: 28
        width: 620
        page: SettingsPage.General

        SettingsGroup {
            title: "Rows"

            SettingsRow {
                title: "A row without detail"
                minHeight: 60
            }

            SettingsRule {}

            SettingsRow {
                title: "History size"
                detail: "Past 2,000, the oldest go first. Change the limit under General."
                minHeight: 60

                UmbraButton {
                    kind: UmbraButtonStyle.Secondary
                    size: UmbraButtonStyle.Regular
                    text: "Clear…"
                }
            }

            SettingsRule {}

            SettingsRow {
                title: "A long detail wraps"
                detail: "Press Ctrl+V for you after you pick a copy. Off, Return only copies, and "
                    + "you paste. This line goes on so that it needs a second and a third line in "
                    + "a card of this width."
                minHeight: 60
            }

            SettingsRule {}

            SettingsRow {
                title: "Needs you"
                detail: "This session can't press Ctrl+V for you (see Permissions), so Return "
                    + "only copies."
                detailColor: UmbraPalette.needsYou
                minHeight: 44
            }

            SettingsRule {}

            SettingsRow {
                title: "Stored in"
                detail: "/home/someone/.local/share/Sorrelwick/with/a/rather/long/path/that/"
                    + "cannot/fit/in/one/line/of/this/card/images"
                monoDetail: true
                minHeight: 56

                UmbraButton {
                    kind: UmbraButtonStyle.Secondary
                    size: UmbraButtonStyle.Small
                    height: 30
                    text: "Open Folder"
                }
            }
        }

        SettingsGroup {
            title: "Switches"

            SettingsSwitchRow {
                title: "Record copies"
                detail: "Keeps everything you copy, on this computer only."
                isOn: true
            }

            SettingsRule {}

            SettingsSwitchRow {
                title: "Paste automatically"
                isOn: false
            }

            SettingsRule {}

            SettingsSwitchRow {
                title: "Open at login (disabled)"
                detail: "Could not change this. Check that you can write to ~/.config/autostart "
                    + "and try again."
                detailColor: UmbraPalette.needsYou
                isOn: true
                enabled: false
            }
        }
    }

    SettingsPageLayout {
        x: 700
        y: 28
        width: 300
        page: SettingsPage.Permissions

        SettingsGroup {
            title: "A narrow page"

            SettingsRow {
                title: "Clipboard access"
                detail: "Lets Sorrelwick see what you copy."
                minHeight: 60
            }
        }
    }
}
