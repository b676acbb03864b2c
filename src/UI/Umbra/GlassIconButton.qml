pragma ComponentBehavior: Bound

import Sorrelwick.Umbra
import QtQuick
import QtQuick.Templates as T

// A round glass button showing one system symbol, or instead its content (customGlyph) placed
// over the whole button. label is its tooltip and its spoken name. isOn shows it switched on; with danger its symbol
// turns red while hovered. It never takes keyboard focus and does not dim while pressed.
T.AbstractButton {
    id: root

    property string symbol
    property string label
    property real size: 34
    // The symbol's size in points.
    property real glyph: 15
    property bool isOn: false
    property bool danger: false
    // The tooltip beside the button rather than below it (UmbraToolTip.beside).
    property bool toolTipBeside: false
    default property alias customGlyph: customGlyphArea.data
    // As UmbraButton's: set on pointer enter and leave, to true only while enabled.
    property bool hovering: false
    readonly property color ink: danger && hovering ? UmbraPalette.destructive
        : hovering || isOn ? UmbraPalette.heading : UmbraPalette.secondary

    implicitWidth: size
    implicitHeight: size
    padding: 0
    focusPolicy: Qt.NoFocus
    hoverEnabled: true
    opacity: UmbraButtonStyle.opacity(enabled, false)
    containmentMask: disc

    Accessible.name: label

    UmbraToolTip {
        parent: root
        text: root.label
        beside: root.toolTipBeside
    }

    onHoveredChanged: hovering = hovered && enabled

    // A template has no style delegate that deferring would spare.
    contentItem: Item { // qmllint disable deferred-property-id
        SymbolIcon {
            objectName: "symbol"
            anchors.centerIn: parent
            width: root.glyph
            height: root.glyph
            visible: customGlyphArea.children.length === 0
            symbol: root.symbol
            color: root.ink

            Behavior on color {
                UmbraColorAnimation {}
            }
        }

        Item {
            id: customGlyphArea

            anchors.fill: parent
        }
    }

    // A template has no style delegate that deferring would spare.
    background: Glass { // qmllint disable deferred-property-id
        level: GlassLevel.Base
        radius: undefined
        tone: GlassTone.Plain
        shadow: false

        ShapeFill {
            id: disc

            objectName: "disc"
            anchors.fill: parent
            cornerRadius: undefined
            color: UmbraButtonStyle.tileFill(root.hovering || root.isOn)

            Behavior on color {
                UmbraColorAnimation {}
            }
        }
    }
}
