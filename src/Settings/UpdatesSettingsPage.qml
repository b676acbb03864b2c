pragma ComponentBehavior: Bound

import Sorrelwick.Umbra
import Sorrelwick.Settings
import QtQuick

// The Updates page: the version and build, the automatic-check switch, and a manual check with
// what it is doing or when it last ran; a copy that does not update itself says so and offers
// neither. updates is rebuilt by the window whenever the update service changes.
SettingsPageLayout {
    id: root

    required property SettingsModel model
    required property updateStatus updates

    page: SettingsPage.Updates
    subtitle: root.updates.pageSubtitle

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
            detail: root.updates.automaticChecksDetail
            // A copy that does not update itself never checks, whatever the stored choice.
            enabled: root.updates.updatesItself
            isOn: root.updates.updatesItself && root.model.checksAutomatically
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
                tabFocus: true
                kind: UmbraButtonStyle.Secondary
                size: UmbraButtonStyle.Regular
                text: root.updates.checkButtonTitle
                enabled: root.updates.canCheck && root.updates.updatesItself
                onClicked: root.model.checkForUpdates()
            }
        }
    }
}
