pragma ComponentBehavior: Bound

import Sorrelwick.Umbra
import QtQuick

// Lays a window's content on the ground and tells the glass inside it where the ground lies:
// fill the window's content item with it and put the window's views inside.
Item {
    id: root

    default property alias content: contentArea.data
    readonly property UmbraBackdrop umbraBackdrop: UmbraBackdrop {
        size: Qt.size(root.width, root.height)
        space: root
    }
    // Glass at the top of the window is not nested.
    readonly property bool umbraInsideGlass: false

    UmbraGround {
        anchors.fill: parent
    }

    Item {
        id: contentArea

        anchors.fill: parent
    }
}
