pragma ComponentBehavior: Bound

import Sorrelwick
import Sorrelwick.Umbra
import Sorrelwick.Settings
import QtQuick
import QtQuick.Layouts

// The Shortcut page: the global shortcut that opens the history, with its recorder and a way
// back to the default, and for reference the keys that work inside the history panel. Recording
// never outlives the page.
SettingsPageLayout {
    id: root

    required property SettingsModel model

    page: SettingsPage.Shortcut
    subtitle: root.model.shortcutSubtitle

    onVisibleChanged: {
        if (!visible)
            root.model.endRecordingShortcut();
    }
    Component.onDestruction: {
        if (root.model)
            root.model.endRecordingShortcut();
    }

    SettingsGroup {
        title: "Anywhere"

        SettingsRow {
            objectName: "shortcutRow"
            title: "Open the history"
            detail: root.model.shortcutDetail
            detailColor: root.model.shortcutProblem === undefined ? SettingsStyle.detailColor
                                                                   : UmbraPalette.needsYou
            minHeight: 60

            Row {
                spacing: SettingsStyle.accessorySpacing

                UmbraButton {
                    objectName: "resetButton"
                    tabFocus: true
                    anchors.verticalCenter: parent.verticalCenter
                    kind: UmbraButtonStyle.Quiet
                    size: UmbraButtonStyle.Small
                    text: "Reset to default"
                    enabled: !root.model.isDefaultShortcut
                    onClicked: root.model.resetShortcut()
                }

                ShortcutRecorder {
                    anchors.verticalCenter: parent.verticalCenter
                    model: root.model
                }
            }
        }

        SettingsRule {
            visible: configureRow.visible
        }

        SettingsRow {
            id: configureRow

            objectName: "configureRow"
            visible: root.model.canConfigureDesktopShortcut
            title: "In your desktop’s settings"
            detail: "The desktop decides which keys open the history in every app."
            minHeight: 60

            UmbraButton {
                objectName: "configureButton"
                tabFocus: true
                kind: UmbraButtonStyle.Secondary
                size: UmbraButtonStyle.Small
                text: "Change…"
                onClicked: root.model.configureDesktopShortcut()
            }
        }

        SettingsRule {
            visible: bindingRow.visible
        }

        // Where the desktop keeps the keys typed into its own windows, its keyboard settings
        // bind the command that opens the history: first what to do there, then the command to
        // copy, as it is read.
        SettingsRowFrame {
            id: bindingRow

            objectName: "desktopBindingRow"
            visible: root.model.desktopBindingHint !== ""
            minHeight: 60

            ColumnLayout {
                width: parent.width
                spacing: SettingsStyle.accessorySpacing

                Text {
                    objectName: "desktopBindingHint"
                    Layout.fillWidth: true
                    text: root.model.desktopBindingHint
                    font: TextStyle.font(TextStyle.Label)
                    color: UmbraPalette.body
                    wrapMode: Text.Wrap
                }

                RowLayout {
                    Layout.fillWidth: true
                    spacing: SettingsStyle.rowSpacing

                    Text {
                        objectName: "desktopCommand"
                        Layout.fillWidth: true
                        text: root.model.desktopCommand
                        font: TextStyle.font(TextStyle.Mono)
                        color: UmbraPalette.body
                        elide: Text.ElideMiddle
                    }

                    UmbraButton {
                        objectName: "copyCommandButton"
                        tabFocus: true
                        kind: UmbraButtonStyle.Secondary
                        size: UmbraButtonStyle.Small
                        text: "Copy"
                        onClicked: root.model.copyDesktopCommand()
                    }
                }
            }
        }
    }

    SettingsGroup {
        title: "In the history"

        Repeater {
            model: PanelKeys.referenceRows

            // A rule above every row but the first.
            ColumnLayout {
                id: keysRow

                required property var modelData
                required property int index

                Layout.fillWidth: true
                spacing: 0

                SettingsRule {
                    visible: keysRow.index > 0
                }

                SettingsRow {
                    objectName: "panelKeys-" + keysRow.index
                    title: keysRow.modelData.does
                    minHeight: SettingsStyle.keyRowMinHeight

                    Row {
                        spacing: SettingsStyle.keyCombosSpacing

                        Repeater {
                            model: keysRow.modelData.combos

                            Row {
                                id: alternative

                                required property var modelData
                                required property int index

                                spacing: SettingsStyle.keyCombosSpacing

                                Text {
                                    anchors.verticalCenter: parent.verticalCenter
                                    visible: alternative.index > 0
                                    text: "or"
                                    font: TextStyle.font(TextStyle.Numeric)
                                    color: UmbraPalette.muted
                                }

                                KbdCombo {
                                    anchors.verticalCenter: parent.verticalCenter
                                    keys: alternative.modelData
                                    size: KbdStyle.Regular
                                    style: KbdStyle.Glass
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
