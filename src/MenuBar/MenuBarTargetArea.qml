pragma ComponentBehavior: Bound

import Sorrelwick.Umbra
import Sorrelwick.MenuBar
import QtQuick

// One of the tray panel's targets (a tile or a row) around its content: the whole rectangle takes
// the click, which performs the target, and reports the pointer entering and leaving to the
// model. A disabled target ignores clicks, reports the pointer as outside and never shows the
// highlight. It takes no keyboard focus: the panel's controller owns the keys.
Item {
    id: root

    required property MenuBarPanelModel panel
    required property string targetKey
    property bool isEnabled: true
    property bool isHighlighted: isEnabled && panel.highlightedKey === targetKey
    readonly property alias hovered: area.containsMouse

    default property alias content: contentArea.data

    Accessible.role: Accessible.Button
    Accessible.onPressAction: root.activate()

    function activate() {
        if (isEnabled)
            panel.perform(targetKey)
    }

    Item {
        id: contentArea

        anchors.fill: parent
    }

    // Over the content, so that a control drawn inside (the recording switch) takes no click.
    MouseArea {
        id: area

        objectName: "targetArea"
        anchors.fill: parent
        hoverEnabled: true
        onContainsMouseChanged: root.panel.hover(root.targetKey, containsMouse && root.isEnabled)
        onClicked: root.activate()
    }
}
