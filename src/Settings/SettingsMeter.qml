pragma ComponentBehavior: Bound

import Sorrelwick.Umbra
import Sorrelwick.Settings
import QtQuick

// A thin capsule bar as wide as its parent gives it, filled to fraction (kept within 0 and 1);
// never announced.
Item {
    id: root

    property real fraction: 0

    implicitHeight: SettingsStyle.meterHeight
    Accessible.ignored: true

    ShapeFill {
        anchors.fill: parent
        cornerRadius: undefined
        color: SettingsStyle.meterTrack
    }

    ShapeFill {
        objectName: "meterFill"
        width: root.width * SettingsStyle.meterShare(root.fraction)
        height: parent.height
        visible: width > 0
        cornerRadius: undefined
        color: UmbraPalette.body
    }
}
