pragma ComponentBehavior: Bound

import Sorrelwick.Umbra
import Sorrelwick.Settings
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T

// The General page: recording and the history size, automatic pasting and the shortcut that
// opens the history, and starting at login. Every change goes through the model at once.
SettingsPageLayout {
    id: root

    required property SettingsModel model

    page: SettingsPage.General

    SettingsGroup {
        title: "Recording"

        SettingsSwitchRow {
            title: "Record clipboard"
            detail: "Turn this off to stop adding new copies. Passwords from password managers "
                + "are never recorded."
            isOn: root.model.isRecording
            onToggled: on => root.model.isRecording = on
        }

        SettingsRule {}

        SettingsRow {
            title: "History size"
            detail: "The oldest copies go first. Pinned copies stay."
            minHeight: 60

            SettingsSegmented {
                objectName: "historySize"
                label: "History size"
                options: root.model.historyCapOptions
                selection: root.model.preferences.historyCap
                onSelect: value => root.model.setHistoryCap(value)
            }
        }
    }

    SettingsGroup {
        title: "Pasting"

        SettingsSwitchRow {
            objectName: "pasteRow"
            title: "Paste automatically"
            detail: root.model.pasteDetail
            detailColor: root.model.pasteDetailNeedsYou ? UmbraPalette.needsYou
                                                         : SettingsStyle.detailColor
            isOn: root.model.pastesAutomatically
            onToggled: on => root.model.pastesAutomatically = on
        }

        SettingsRule {}

        SettingsRow {
            title: "Open the history"
            detail: root.model.generalShortcutDetail
            minHeight: 60

            T.AbstractButton {
                id: shortcutButton

                readonly property bool isSet: root.model.openHistoryKeycaps.length > 0

                objectName: "shortcutButton"
                focusPolicy: Qt.TabFocus
                hoverEnabled: true
                padding: 0
                implicitWidth: isSet ? caps.implicitWidth : notSet.implicitWidth
                implicitHeight: isSet ? caps.implicitHeight : notSet.implicitHeight

                Accessible.role: Accessible.Button
                Accessible.name: isSet ? caps.Accessible.name : notSet.text

                UmbraToolTip {
                    text: "Change it under Shortcut"
                }

                UmbraFocusRing {
                    shown: shortcutButton.visualFocus
                    cornerRadius: SettingsStyle.recorderCapsRadius
                }

                onClicked: root.model.page = SettingsPage.Shortcut

                SettingsKeycaps {
                    id: caps

                    visible: shortcutButton.isSet
                    keys: root.model.openHistoryKeycaps
                }

                Text {
                    id: notSet

                    objectName: "notSet"
                    visible: !shortcutButton.isSet
                    text: "Not set"
                    font: TextStyle.font(TextStyle.SmallStrong)
                    color: UmbraPalette.muted
                }
            }
        }
    }

    SettingsGroup {
        title: "App"

        SettingsSwitchRow {
            objectName: "loginRow"
            title: "Launch at login"
            detail: root.model.launchAtLoginDetail
            detailColor: root.model.launchAtLoginError === undefined ? SettingsStyle.detailColor
                                                                      : UmbraPalette.needsYou
            isOn: root.model.launchesAtLogin
            onToggled: on => root.model.launchesAtLogin = on
        }
    }
}
