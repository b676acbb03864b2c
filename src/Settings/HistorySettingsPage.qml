pragma ComponentBehavior: Bound

import Sorrelwick.Umbra
import Sorrelwick.Settings
import QtQuick

// The History page: what the history holds against its limit, the pinned copies, the room it
// takes on disk, and the button that asks to clear it (the window shows the confirmation).
SettingsPageLayout {
    id: root

    required property SettingsModel model

    page: SettingsPage.History

    // A row's figure: one line at its full width, never cut or wrapped.
    component Figure: Text {
        font: TextStyle.font(TextStyle.SmallStrong)
        color: UmbraPalette.body
        maximumLineCount: 1
    }

    SettingsGroup {
        title: "Kept"

        SettingsRow {
            title: "Copies"
            detail: root.model.copiesDetail
            minHeight: 60

            Figure {
                objectName: "copiesValue"
                text: root.model.copiesValue
            }
        }

        SettingsRule {}

        SettingsRow {
            title: "Pinned"
            detail: "Kept past the limit, and kept by Clear unless you clear all."
            minHeight: 60

            Figure {
                objectName: "pinnedValue"
                text: root.model.pinnedValue
            }
        }

        SettingsRule {}

        SettingsRow {
            title: "On disk"
            detail: "The database and every copied image, on this computer only."
            minHeight: 60

            Figure {
                objectName: "diskValue"
                text: root.model.diskUseText
            }
        }
    }

    SettingsGroup {
        title: "Clear"

        SettingsRow {
            objectName: "clearRow"
            title: "Clear history"
            detail: root.model.clearDetail
            minHeight: 60

            UmbraButton {
                objectName: "clearButton"
                tabFocus: true
                kind: UmbraButtonStyle.Secondary
                size: UmbraButtonStyle.Regular
                text: "Clear history…"
                enabled: root.model.itemCount > 0
                onClicked: root.model.isConfirmingClear = true
            }
        }
    }
}
