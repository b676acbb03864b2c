pragma ComponentBehavior: Bound

import Sorrelwick.Umbra
import Sorrelwick.MenuBar
import QtQuick

// A tile of the tray panel: a target on the kit's faint rounded fill, brighter while highlighted
// (by the pointer or the arrow keys alike), switching without animation.
MenuBarTargetArea {
    id: root

    ShapeFill {
        objectName: "tileFill"
        anchors.fill: parent
        cornerRadius: MenuBarStyle.tileRadius
        color: root.isHighlighted ? UmbraPalette.tileHover : UmbraPalette.tile
    }
}
