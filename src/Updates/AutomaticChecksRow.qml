pragma ComponentBehavior: Bound

import Sorrelwick.Umbra
import QtQuick
import Sorrelwick
import Sorrelwick.Updates

// The switch for scheduled update checks with its label; a click on either flips it. One
// element to accessibility: the label, the value On or Off, pressing flips it.
Item {
    id: root

    required property AutomaticUpdateChecks setting

    implicitHeight: toggle.implicitHeight

    Accessible.role: Accessible.Button
    Accessible.name: "Install updates automatically"
    Accessible.description: root.setting.isOn ? "On" : "Off"
    Accessible.onPressAction: root.setting.isOn = !root.setting.isOn

    UmbraSwitch {
        id: toggle

        objectName: "automaticSwitch"
        // The switch's own spacing before its (absent) label is taken back.
        x: -12
        anchors.verticalCenter: parent.verticalCenter
        checked: root.setting.isOn
        Accessible.ignored: true
        onToggled: {
            root.setting.isOn = toggle.checked;
            // The click assigned checked; from now on it follows the setting again.
            toggle.checked = Qt.binding(() => root.setting.isOn);
        }
    }

    Text {
        objectName: "automaticLabel"
        anchors.left: toggle.right
        anchors.leftMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        text: "Install updates automatically"
        color: UmbraPalette.secondary
        font: Brand.font(13, Font.Normal)
        Accessible.ignored: true

        TapHandler {
            onTapped: root.setting.isOn = !root.setting.isOn
        }
    }
}
