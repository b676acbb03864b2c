pragma ComponentBehavior: Bound

import Sorrelwick
import Sorrelwick.Umbra
import Sorrelwick.Settings
import QtQuick
import QtQuick.Layouts

// The Settings window's root view: the glass sidebar beside the current page, which scrolls,
// and the clear confirmation over both while the model asks for it. It refreshes the model when
// it is made and whenever the application becomes active. Ctrl+W and Escape close the window,
// except while the recorder listens (every key is its) or the confirmation shows (Escape is its
// Cancel); Tab reaches every control, and the page scrolls to the one that takes the focus.
Item {
    id: root

    required property SettingsModel model
    required property updateStatus updates

    readonly property real sidebarWidth: 250
    readonly property real sidebarInset: 10
    readonly property real sidebarRadius: 14
    readonly property real pageMaxWidth: 760
    readonly property real pageSidePadding: 50
    readonly property real pageTopPadding: 44
    readonly property real pageBottomPadding: 40

    Component.onCompleted: root.model.refresh()

    Shortcut {
        sequences: ["Ctrl+W", "Escape"]
        enabled: !root.model.isConfirmingClear && !root.model.isRecordingShortcut
        onActivated: root.Window.window.close()
    }

    Connections {
        target: root.Window.window

        function onActiveFocusItemChanged() {
            for (let item = root.Window.activeFocusItem; item !== null; item = item.parent) {
                if (item.parent === pages) {
                    pageArea.reveal(root.Window.activeFocusItem);
                    return;
                }
            }
        }
    }

    Connections {
        target: Qt.application

        function onStateChanged() {
            // Qt.application is Qt Quick's application object, which has the state.
            if (Qt.application.state === Qt.ApplicationActive) // qmllint disable type
                root.model.refresh();
        }
    }

    RowLayout {
        objectName: "settingsContent"
        anchors.fill: parent
        spacing: 0
        enabled: !root.model.isConfirmingClear
        Accessible.ignored: root.model.isConfirmingClear

        Glass {
            Layout.preferredWidth: root.sidebarWidth
            Layout.fillHeight: true
            Layout.margins: root.sidebarInset
            level: GlassLevel.Strip
            radius: root.sidebarRadius
            tone: GlassTone.Plain
            shadow: true

            SettingsSidebar {
                anchors.fill: parent
                model: root.model
                version: root.updates.version
            }
        }

        Flickable {
            id: pageArea

            objectName: "pageArea"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentWidth: width
            contentHeight: pages.height + root.pageTopPadding + root.pageBottomPadding
            boundsBehavior: Flickable.StopAtBounds

            // Scrolls just far enough to show the item, with a margin for its focus ring.
            function reveal(item) {
                const margin = 12;
                const top = item.mapToItem(pageArea.contentItem, 0, 0).y - margin;
                const bottom = top + item.height + 2 * margin;
                if (top < contentY)
                    contentY = Math.max(0, top);
                else if (bottom > contentY + height)
                    contentY = Math.min(contentHeight - height, bottom - height);
            }

            Connections {
                target: root.model

                // Every page opens scrolled to its top.
                function onPageChanged() {
                    pageArea.contentY = 0;
                }
            }

            // Only the current page is visible, and a Column lays out only visible items.
            Column {
                id: pages

                x: root.pageSidePadding
                y: root.pageTopPadding
                width: Math.min(root.pageMaxWidth, pageArea.width - 2 * root.pageSidePadding)

                GeneralSettingsPage {
                    width: pages.width
                    visible: root.model.page === SettingsPage.General
                    model: root.model
                    saveProblem: root.model.saveProblem
                }

                ShortcutSettingsPage {
                    width: pages.width
                    visible: root.model.page === SettingsPage.Shortcut
                    model: root.model
                    saveProblem: root.model.saveProblem
                }

                PermissionsSettingsPage {
                    width: pages.width
                    visible: root.model.page === SettingsPage.Permissions
                    model: root.model
                    saveProblem: root.model.saveProblem
                }

                HistorySettingsPage {
                    width: pages.width
                    visible: root.model.page === SettingsPage.History
                    model: root.model
                    saveProblem: root.model.saveProblem
                }

                UpdatesSettingsPage {
                    width: pages.width
                    visible: root.model.page === SettingsPage.Updates
                    model: root.model
                    saveProblem: root.model.saveProblem
                    updates: root.updates
                }
            }
        }
    }

    ClearConfirmDialog {
        objectName: "clearDialog"
        anchors.fill: parent
        total: root.model.itemCount
        pinned: root.model.pinnedCount
        keyboardShortcuts: true
        enabled: root.model.isConfirmingClear
        opacity: root.model.isConfirmingClear ? 1 : 0
        visible: opacity > 0
        onCancel: root.model.isConfirmingClear = false
        onClear: includingPinned => root.model.startClear(includingPinned)

        Behavior on opacity {
            UmbraNumberAnimation {
                change: UmbraMotion.Toggle
            }
        }
    }
}
