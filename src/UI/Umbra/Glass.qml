pragma ComponentBehavior: Bound

import Sorrelwick.Umbra
import QtQuick

// The kit's surface material around its content: a frosted, translucent card with a hairline
// edge, a faint top highlight and a shadow that falls only outside it. Callers give all four of
// level, radius (a number, or undefined for a capsule), tone and shadow. Clicks on the edge and
// highlight reach the content: neither takes input.
Item {
    id: root

    required property int level
    required property var radius
    required property int tone
    required property bool shadow

    default property alias content: contentArea.data
    readonly property alias fill: fill
    // What the content finds through UmbraEnvironment.surface().
    readonly property alias umbraSurfaceFill: fill
    // Glass inside this surface is nested: it shows its tint without a second blur.
    readonly property bool umbraInsideGlass: true

    implicitWidth: contentArea.childrenRect.width
    implicitHeight: contentArea.childrenRect.height

    ShapeShadow {
        objectName: "dropShadow"
        anchors.fill: parent
        visible: root.shadow && Materials.shadowRadius(root.level) > 0
        cornerRadius: root.radius
        color: Materials.shadowColor(root.level)
        radius: Materials.shadowRadius(root.level)
        offsetY: Materials.shadowY(root.level)
    }

    ShapeShadow {
        objectName: "glow"
        anchors.fill: parent
        visible: root.tone !== GlassTone.Plain
        cornerRadius: root.radius
        color: Materials.glowColor(root.tone)
        radius: Materials.glowRadius
    }

    GlassFill {
        id: fill

        anchors.fill: parent
        level: root.level
        tone: root.tone
        radius: root.radius
        backdrop: UmbraEnvironment.backdrop(root)
        opaque: AccessibilitySettings.reduceTransparency
        nested: UmbraEnvironment.insideGlass(root)
    }

    Item {
        id: contentArea

        anchors.fill: parent
    }

    ShapeStroke {
        objectName: "edge"
        anchors.fill: parent
        cornerRadius: root.radius
        color: Materials.edgeColor(root.level, root.tone)
    }

    ShapeStroke {
        objectName: "highlight"
        anchors.fill: parent
        visible: root.level !== GlassLevel.Strip
        cornerRadius: root.radius
        inset: 1
        color: Materials.highlightColor(root.level)
        fadeStop: Materials.highlightFade
    }
}
