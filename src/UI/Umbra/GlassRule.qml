pragma ComponentBehavior: Bound

import Sorrelwick.Umbra
import QtQuick

// A one-pixel line as wide as the item, inset by leading and trailing (which follow the layout
// direction); never announced.
Item {
    id: root

    property real leading: 0
    property real trailing: 0
    property color color: UmbraPalette.rule

    implicitHeight: 1
    Accessible.ignored: true

    Rectangle {
        anchors {
            fill: parent
            leftMargin: root.leading
            rightMargin: root.trailing
        }
        color: root.color
    }
}
