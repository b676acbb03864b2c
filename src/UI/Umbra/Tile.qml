pragma ComponentBehavior: Bound

import Sorrelwick.Umbra
import QtQuick

// The lighter look of small inner tiles: a faint fill behind the content and a hairline edge
// over it; no shadow, blur or hover state. radius is a number, or undefined for a capsule.
Item {
    id: root

    required property var radius

    default property alias content: contentArea.data

    implicitWidth: contentArea.childrenRect.width
    implicitHeight: contentArea.childrenRect.height

    ShapeFill {
        anchors.fill: parent
        cornerRadius: root.radius
        color: UmbraPalette.tile
    }

    Item {
        id: contentArea

        anchors.fill: parent
    }

    ShapeStroke {
        anchors.fill: parent
        cornerRadius: root.radius
        color: UmbraPalette.tileEdge
    }
}
