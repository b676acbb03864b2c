pragma ComponentBehavior: Bound

import Sorrelwick
import Sorrelwick.Umbra
import QtQuick
import QtQuick.Layouts

// The History and Pinned tabs, sharing their first baseline, and the Settings button, which hides
// the panel and then opens Settings.
RowLayout {
    id: root

    required property HistoryViewModel model
    required property ListColumnServices services

    spacing: 8

    // The tabs placed by hand on their shared baseline, each as wide as its own title: the
    // layouts' baseline alignment kept a tab at the width and offset of its former size.
    Item {
        id: tabs

        // How far below the top the shared baseline lies: under the taller tab's.
        readonly property real sharedBaseline: Math.max(historyTab.baselineOffset,
            pinnedTab.baselineOffset)

        Layout.leftMargin: 4
        Layout.alignment: Qt.AlignBottom
        implicitWidth: pinnedTab.x + pinnedTab.width
        implicitHeight: Math.max(historyTab.y + historyTab.height, pinnedTab.y + pinnedTab.height)

        Tab {
            id: historyTab

            tab: HistoryTab.History
            title: "History"
        }

        Tab {
            id: pinnedTab

            x: historyTab.width + 12
            tab: HistoryTab.Pinned
            title: "Pinned"
        }
    }

    Item {
        Layout.fillWidth: true
    }

    GlassIconButton {
        id: settingsButton

        objectName: "settingsButton"
        Layout.rightMargin: 4
        Layout.alignment: Qt.AlignBottom
        label: "Settings"
        // Below it lies the kind button, which a tooltip there would cover.
        toolTipBeside: true
        size: 32
        glyph: 15
        onClicked: {
            root.model.dismiss();
            root.services.openSettings();
        }

        ListGlyph {
            anchors.centerIn: parent
            name: "settings"
            size: 14
            weight: 2
            color: settingsButton.ink
        }
    }

    // One tab: the selected one large in the heading colour, the other smaller and muted.
    component Tab: Text {
        id: tabTitle

        required property int tab
        required property string title
        readonly property bool isSelected: root.model.tab === tab

        objectName: "tab-" + title
        y: tabs.sharedBaseline - baselineOffset
        width: implicitWidth
        height: isSelected ? 32 : 23
        text: title
        verticalAlignment: Text.AlignVCenter
        font: TextStyle.textStyle(isSelected ? TextStyle.Title : TextStyle.Headline)
        color: isSelected ? UmbraPalette.heading : UmbraPalette.muted
        Accessible.role: isSelected ? Accessible.Heading : Accessible.Button
        Accessible.selected: isSelected

        Behavior on color {
            UmbraColorAnimation {
                change: UmbraMotion.Toggle
            }
        }

        MouseArea {
            anchors.fill: parent
            onClicked: root.model.show(tabTitle.tab)
        }
    }
}
