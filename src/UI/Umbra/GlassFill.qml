pragma ComponentBehavior: Bound

import Sorrelwick.Umbra
import QtQuick

// The fill of a glass surface: over a window's ground the blurred ground lined up with the
// window, inside other glass the tint only, opaque under Reduce Transparency (see
// GlassFillPainter). Used by Glass, and on its own where a view needs only the fill.
Item {
    id: root

    required property int level
    required property int tone
    required property var radius
    required property UmbraBackdrop backdrop
    required property bool opaque
    required property bool nested

    readonly property alias mainLayer: painter.mainLayer
    readonly property alias groundOffset: painter.groundOffset

    GlassFillPainter {
        id: painter

        anchors.fill: parent
        level: root.level
        tone: root.tone
        cornerRadius: root.radius
        opaque: root.opaque
        nested: root.nested
        compositing: Compositing.active
        backdrop: root.backdrop
        // The texture is a QImage, which QML hands over untyped.
        texture: UmbraTexture.blurred // qmllint disable type
        groundOffset: root.backdrop && root.backdrop.space
            ? UmbraEnvironment.position(root, root.backdrop.space) : Qt.point(0, 0)
    }
}
