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
