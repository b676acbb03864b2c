pragma ComponentBehavior: Bound

import Sorrelwick.Umbra
import QtQuick

// The ground every large window stands on: ink, the sharp silk texture (left out under Reduce
// Transparency or when the asset is missing) and the scrim, filling and clipped to its frame.
Item {
    id: root

    property bool reduceTransparency: AccessibilitySettings.reduceTransparency
    property url texture: UmbraTexture.sharp
    readonly property bool showsTexture: !reduceTransparency && String(texture) !== ""

    clip: true

    Rectangle {
        anchors.fill: parent
        color: UmbraPalette.inkGround
    }

    Image {
        objectName: "texture"
        anchors.fill: parent
        visible: root.showsTexture
        source: root.showsTexture && width > 0 && height > 0 ? root.texture : ""
        fillMode: Image.PreserveAspectCrop
        // Decoded at the size it covers, not the asset's: no larger in memory than the window,
        // and drawn without scaling.
        sourceSize.width: Math.ceil(width * Screen.devicePixelRatio)
        sourceSize.height: Math.ceil(height * Screen.devicePixelRatio)
        asynchronous: true
        smooth: true
        mipmap: true
    }

    UmbraScrim {
        anchors.fill: parent
    }
}
