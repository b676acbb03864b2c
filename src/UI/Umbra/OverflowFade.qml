pragma ComponentBehavior: Bound

import Sorrelwick.Umbra
import QtQuick

// Shows its content from the top at the content's natural height and clips what does not fit.
// When the content is more than half a point taller than the box and the box is taller than the
// fade, the last 48 points fade into the glass surface the box lies on: that surface's own fill
// is painted over them with its opacity rising towards the bottom. The content item sets its
// width to the box's and its height itself.
Item {
    id: root

    default property alias content: holder.data
    readonly property real contentHeight: holder.childrenRect.height
    readonly property real fadeHeight: 48
    readonly property bool fades: contentHeight > height + 0.5 && height > fadeHeight

    clip: true

    Item {
        id: holder

        width: root.width
        height: root.contentHeight
    }

    GlassFadePainter {
        id: fade

        readonly property GlassFill surface: UmbraEnvironment.surface(root)

        objectName: "fade"
        anchors {
            left: parent.left
            right: parent.right
            bottom: parent.bottom
        }
        height: root.fadeHeight
        visible: root.fades
        level: surface ? surface.level : GlassLevel.Base
        tone: surface ? surface.tone : GlassTone.Plain
        cornerRadius: 0
        opaque: surface ? surface.opaque : AccessibilitySettings.reduceTransparency
        nested: surface ? surface.nested : true
        compositing: Compositing.active
        backdrop: surface ? surface.backdrop : null
        // The texture is a QImage, which QML hands over untyped.
        texture: UmbraTexture.blurred // qmllint disable type
        groundOffset: backdrop && backdrop.space
            ? UmbraEnvironment.position(fade, backdrop.space) : Qt.point(0, 0)
    }
}
