pragma ComponentBehavior: Bound

import Sorrelwick.Umbra
import Sorrelwick.Settings
import QtQuick

// The Updates page: the version and build, the automatic-check switch, and a manual check with
// what it is doing or when it last ran. updates is rebuilt by the window whenever the update
// service changes.
SettingsPageLayout {
    id: root

    required property SettingsModel model
    required property updateStatus updates

    page: SettingsPage.Updates

    SettingsGroup {
        title: "Version"

        SettingsRow {
            objectName: "versionRow"
            title: root.updates.versionTitle
            detail: root.updates.versionDetail
            minHeight: 60
        }
    }

    SettingsGroup {
        title: "Checking"

        SettingsSwitchRow {
            objectName: "automaticRow"
            title: "Check automatically"
            detail: "Look for a new version once a day, in the background."
            isOn: root.model.checksAutomatically
            onToggled: on => root.model.checksAutomatically = on
        }

        SettingsRule {}

        SettingsRow {
            objectName: "checkRow"
            title: "Check for updates"
            detail: root.updates.lastCheckDetail
            minHeight: 60

            UmbraButton {
                objectName: "checkButton"
                kind: UmbraButtonStyle.Secondary
                size: UmbraButtonStyle.Regular
                text: root.updates.checkButtonTitle
                enabled: root.updates.canCheck
                onClicked: root.model.checkForUpdates()
            }
        }
    }
}
