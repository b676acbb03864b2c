pragma ComponentBehavior: Bound

import Sorrelwick.Umbra
import Sorrelwick.Settings
import QtQuick

// A status dot that asks for attention: a halo of its colour grows from the dot to three times
// its size while fading out, again and again. Reduce Motion is read once, when the dot is made:
// under it there is no halo, and the dot looks like a plain status dot.
Item {
    id: root

    required property color color
    // Set once, when the halo starts; nothing sets it back.
    property bool pulsing: false

    implicitWidth: SettingsStyle.dotSize
    implicitHeight: SettingsStyle.dotSize
    Accessible.ignored: true

    Rectangle {
        id: halo

        objectName: "halo"
        anchors.centerIn: parent
        visible: root.pulsing
        width: SettingsStyle.dotSize
        height: SettingsStyle.dotSize
        radius: width / 2
        color: root.color
        opacity: SettingsStyle.haloOpacity
    }

    StatusDot {
        size: SettingsStyle.dotSize
        color: root.color
    }

    ParallelAnimation {
        id: pulse

        loops: Animation.Infinite

        NumberAnimation {
            target: halo
            property: "opacity"
            from: SettingsStyle.haloOpacity
            to: 0
            duration: SettingsStyle.pulseDuration
            easing: SettingsStyle.pulseEasing
        }

        NumberAnimation {
            target: halo
            property: "scale"
            from: 1
            to: SettingsStyle.haloScale
            duration: SettingsStyle.pulseDuration
            easing: SettingsStyle.pulseEasing
        }
    }

    Component.onCompleted: {
        if (AccessibilitySettings.reduceMotion)
            return
        pulsing = true
        pulse.start()
    }
}
