pragma ComponentBehavior: Bound

import Sorrelwick
import Sorrelwick.Umbra
import Sorrelwick.MenuBar
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts

// The tray panel's card: one dark glass card, 340 wide and as tall as its content, holding the
// header, the open-history and recording tiles, the five most recent copies and the menu rows.
// It only reads its model and hands every click and hover to it; drawsShadow is false inside the
// panel window, which casts the shadow itself.
Glass {
    id: root

    required property MenuBarPanelModel model
    property bool drawsShadow: true

    level: GlassLevel.High
    radius: MenuBarStyle.cardRadius
    tone: GlassTone.Plain
    shadow: drawsShadow
    implicitWidth: MenuBarStyle.cardWidth
    implicitHeight: stack.implicitHeight + 2 * MenuBarStyle.cardPadding

    Accessible.role: Accessible.Grouping
    Accessible.name: "Sorrelwick"

    ColumnLayout {
        id: stack

        x: MenuBarStyle.cardPadding
        y: MenuBarStyle.cardPadding
        width: root.width - 2 * MenuBarStyle.cardPadding
        spacing: 0

        RowLayout {
            objectName: "header"
            Layout.fillWidth: true
            Layout.leftMargin: MenuBarStyle.headerInset
            Layout.rightMargin: MenuBarStyle.headerInset
            spacing: MenuBarStyle.headerSpacing

            SorrelwickMark {
                size: MenuBarStyle.markSize
                color: UmbraPalette.crown
                weight: SorrelwickMarkWeight.Regular
            }

            Text {
                text: "Sorrelwick"
                font: MenuBarStyle.nameFont
                color: UmbraPalette.heading
            }

            Text {
                objectName: "version"
                text: root.model.version
                font: MenuBarStyle.versionFont
                color: UmbraPalette.muted

                UmbraToolTip {
                    text: "Build " + root.model.build
                    hovered: versionHover.hovered
                }

                HoverHandler {
                    id: versionHover
                }
            }

            Item {
                Layout.fillWidth: true
            }

            SettingsRoundButton {
                onClicked: root.model.perform("settings")
            }
        }

        MenuBarOpenHistoryTile {
            objectName: "openHistoryTile"
            Layout.fillWidth: true
            Layout.topMargin: MenuBarStyle.openHistoryTop
            panel: root.model
        }

        MenuBarRecordingTile {
            objectName: "recordingTile"
            Layout.fillWidth: true
            Layout.topMargin: MenuBarStyle.recordingTop
            panel: root.model
        }

        RowLayout {
            objectName: "recentHeading"
            Layout.fillWidth: true
            Layout.leftMargin: MenuBarStyle.headerInset
            Layout.rightMargin: MenuBarStyle.headerInset
            Layout.topMargin: MenuBarStyle.headingTop

            Text {
                text: "Recent"
                font: MenuBarStyle.headingFont
                color: UmbraPalette.body
            }

            Item {
                Layout.fillWidth: true
                Layout.minimumWidth: MenuBarStyle.rowPadding
            }

            Text {
                text: "Click to copy"
                font: MenuBarStyle.headingHintFont
                color: UmbraPalette.muted
            }
        }

        Text {
            objectName: "recentEmpty"
            Layout.fillWidth: true
            Layout.topMargin: MenuBarStyle.rowsTop
            Layout.minimumHeight: MenuBarStyle.recentRowHeight
            visible: recentRows.count === 0
            leftPadding: MenuBarStyle.rowPadding
            rightPadding: MenuBarStyle.rowPadding
            verticalAlignment: Text.AlignVCenter
            text: "Copies you make show up here."
            font: MenuBarStyle.emptyFont
            color: UmbraPalette.muted
        }

        Column {
            Layout.fillWidth: true
            Layout.topMargin: MenuBarStyle.rowsTop
            visible: recentRows.count > 0
            spacing: MenuBarStyle.rowSpacing

            Repeater {
                id: recentRows

                model: root.model.recent

                Item {
                    id: entry

                    required property string targetKey
                    required property bool isHighlighted
                    required property string title
                    required property var titleRuns
                    required property font titleFont
                    required property string glyph
                    required property var swatch
                    required property string age
                    required property bool isMissing
                    required property url thumbnail

                    width: parent.width
                    implicitHeight: MenuBarStyle.recentRowHeight

                    MenuBarTargetArea {
                        objectName: "recentRow"
                        anchors.fill: parent
                        panel: root.model
                        targetKey: entry.targetKey
                        isHighlighted: entry.isHighlighted
                        Accessible.name: entry.title

                        UmbraToolTip {
                            text: entry.title
                        }

                        MenuBarRecentRow {
                            anchors.fill: parent
                            titleRuns: entry.titleRuns
                            titleFont: entry.titleFont
                            glyph: entry.glyph
                            swatch: entry.swatch
                            age: entry.age
                            isMissing: entry.isMissing
                            thumbnail: entry.thumbnail
                            isHighlighted: entry.isHighlighted
                        }
                    }
                }
            }
        }

        GlassRule {
            Layout.fillWidth: true
            Layout.topMargin: MenuBarStyle.ruleTop
            Layout.bottomMargin: MenuBarStyle.ruleBottom
            color: MenuBarStyle.rule
        }

        MenuBarMenuRow {
            objectName: "clearHistoryRow"
            Layout.fillWidth: true
            panel: root.model
            title: "Clear History…"
            targetKey: "clearHistory"
        }

        MenuBarMenuRow {
            objectName: "settingsRow"
            Layout.fillWidth: true
            panel: root.model
            title: "Settings…"
            keys: ["⌘", ","]
            targetKey: "settings"
        }

        MenuBarMenuRow {
            objectName: "checkForUpdatesRow"
            Layout.fillWidth: true
            panel: root.model
            title: "Check for Updates…"
            targetKey: "checkForUpdates"
            isEnabled: root.model.canCheckForUpdates
        }

        MenuBarMenuRow {
            objectName: "quitRow"
            Layout.fillWidth: true
            panel: root.model
            title: "Quit Sorrelwick"
            keys: ["⌘", "Q"]
            targetKey: "quit"
        }
    }
}
