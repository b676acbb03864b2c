pragma ComponentBehavior: Bound

import Sorrelwick.Umbra
import QtQuick

// The application icon, size by size; edgeOpacity is the opacity of the tile's white edge.
SorrelwickAppIconPainter {
    id: root

    property real size

    implicitWidth: root.size
    implicitHeight: root.size
    Accessible.role: Accessible.Graphic
    Accessible.name: "Sorrelwick"
}
