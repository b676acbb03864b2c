pragma ComponentBehavior: Bound

import Sorrelwick.Umbra
import Sorrelwick.MenuBar
import QtQuick

// The tray panel window's content: the card without its own shadow, as tall as it wants to be,
// at the top of the window. reveal() fades the card in while it slides the last few points from
// the tray's side into place; under Reduce Motion it only fades.
Item {
    id: root

    required property MenuBarPanelModel model
    // Whether the tray lies above the panel, so that the card comes down from it; else it rises.
    property bool trayAbove: true
    readonly property real slide: AccessibilitySettings.reduceMotion ? 0 : 4

    implicitWidth: card.implicitWidth
    implicitHeight: card.implicitHeight
    clip: true

    function reveal() {
        entrance.stop();
        card.opacity = 0;
        card.y = root.trayAbove ? -root.slide : root.slide;
        entrance.start();
    }

    MenuBarPanelView {
        id: card

        objectName: "card"
        width: root.width
        model: root.model
        drawsShadow: false
    }

    ParallelAnimation {
        id: entrance

        UmbraNumberAnimation {
            target: card
            property: "opacity"
            to: 1
            change: UmbraMotion.Toggle
        }

        UmbraNumberAnimation {
            target: card
            property: "y"
            to: 0
            change: UmbraMotion.Toggle
        }
    }
}
