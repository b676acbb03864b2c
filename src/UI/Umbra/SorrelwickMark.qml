pragma ComponentBehavior: Bound

import Sorrelwick.Umbra
import QtQuick

// The product mark filled in color, size by size (given other bounds it stays centred and
// unstretched); weight is a SorrelwickMarkWeight (MenuBar for small, menu-bar-sized drawings).
SorrelwickMarkPainter {
    id: root

    property real size

    implicitWidth: root.size
    implicitHeight: root.size
    Accessible.role: Accessible.Graphic
    Accessible.name: "Sorrelwick"
}
