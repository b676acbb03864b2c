pragma ComponentBehavior: Bound

import Sorrelwick
import Sorrelwick.Umbra
import Sorrelwick.MenuBar
import QtQuick

// The round Settings button of the tray panel's header: the kit's glass disc over a dark fill,
// with the settings glyph that brightens and a faint fill while the pointer is over it. It is no
// keyboard target and leaves the panel's highlight alone.
Item {
    id: root

    readonly property alias hovering: button.hovering

    signal clicked

    implicitWidth: MenuBarStyle.roundButtonSize
    implicitHeight: MenuBarStyle.roundButtonSize

    ShapeFill {
        anchors.fill: parent
        cornerRadius: undefined
        color: UmbraPalette.glassHigh
    }

    GlassIconButton {
        id: button

        objectName: "settingsButton"
        anchors.fill: parent
        size: MenuBarStyle.roundButtonSize
        label: "Settings"
        onClicked: root.clicked()

        ListGlyph {
            objectName: "settingsGlyph"
            anchors.centerIn: parent
            name: "settings"
            size: MenuBarStyle.roundButtonGlyphSize
            weight: 2
            color: button.ink

            Behavior on color {
                UmbraColorAnimation {}
            }
        }
    }
}
