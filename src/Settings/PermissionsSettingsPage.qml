pragma ComponentBehavior: Bound

import Sorrelwick.Umbra
import Sorrelwick.Settings
import QtQuick
import QtQuick.Layouts

// The Permissions page: what this desktop session lets Sorrelwick do (read the clipboard, press
// Ctrl+V for the user), and where the history is kept. Nothing here can be granted: the cards
// follow the session and the states the model last read.
SettingsPageLayout {
    id: root

    required property SettingsModel model

    page: SettingsPage.Permissions

    ColumnLayout {
        Layout.fillWidth: true
        spacing: SettingsStyle.permissionCardSpacing

        PermissionCard {
            objectName: "clipboardCard"
            card: root.model.clipboardCard
        }

        PermissionCard {
            objectName: "pastingCard"
            card: root.model.pastingCard
        }
    }

    SettingsGroup {
        Layout.topMargin: SettingsStyle.privacyExtraSpace
        title: "Privacy"

        SettingsRow {
            objectName: "folderRow"
            title: "Where your copies live"
            detail: root.model.supportFolderPath
            monoDetail: true
            minHeight: SettingsStyle.privacyRowMinHeight

            UmbraButton {
                objectName: "openFolderButton"
                tabFocus: true
                kind: UmbraButtonStyle.Secondary
                size: UmbraButtonStyle.Small
                implicitHeight: SettingsStyle.folderButtonHeight
                leftPadding: SettingsStyle.folderButtonPadding
                    + UmbraButtonStyle.leadingPadding(kind, size, false)
                rightPadding: SettingsStyle.folderButtonPadding
                    + UmbraButtonStyle.trailingPadding(kind, size, false)
                text: "Open Folder"
                onClicked: root.model.openSupportFolder()
            }
        }

        SettingsRule {}

        SettingsRow {
            title: "Passwords are skipped"
            detail: "Copies that apps mark as concealed or temporary, like those from a password "
                + "manager, are never recorded."
            minHeight: SettingsStyle.privacyRowMinHeight
        }
    }
}
