pragma ComponentBehavior: Bound

import Sorrelwick.Settings
import QtQuick
import QtQuick.Layouts

// The frame of a Settings row around its content (one item that sets its own width to its
// parent's): padded, as wide as the card, at least minHeight high (padding included), the
// content centred vertically.
Item {
    id: root

    property real minHeight: SettingsStyle.switchRowMinHeight
    default property alias content: area.data

    Layout.fillWidth: true
    implicitWidth: area.childrenRect.width + 2 * SettingsStyle.rowHorizontalPadding
    implicitHeight: Math.max(minHeight, area.childrenRect.height
        + 2 * SettingsStyle.rowVerticalPadding)

    Item {
        id: area

        x: SettingsStyle.rowHorizontalPadding
        anchors.verticalCenter: parent.verticalCenter
        width: root.width - 2 * SettingsStyle.rowHorizontalPadding
        height: childrenRect.height
    }
}
