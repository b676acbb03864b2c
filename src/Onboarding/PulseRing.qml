pragma ComponentBehavior: Bound

import Sorrelwick.Umbra
import Sorrelwick
import Sorrelwick.Onboarding
import QtQuick

// The ring behind a 7-point status dot while it pulses: a circle of the colour that grows to 14
// points wider than the dot while fading out, again and again. Under Reduce Motion, or while
// inactive, there is none; each time it comes back it starts again from the dot.
Item {
    id: root

    property color color
    property bool active: false

    width: 7
    height: 7
    Accessible.ignored: true

    Repeater {
        model: root.active && !AccessibilitySettings.reduceMotion ? 1 : 0

        Rectangle {
            id: ring

            // How far the ring reaches beyond the dot, driven from 0 to 7 by its animation.
            property real spread

            objectName: "pulseRing"
            anchors.centerIn: parent
            width: root.width + 2 * ring.spread
            height: width
            radius: width / 2
            color: root.color
            opacity: SetupGuideStyle.ringOpacity * (1 - ring.spread / 7)

            NumberAnimation on spread {
                from: 0
                to: 7
                duration: SetupGuideStyle.ringDuration
                easing.type: Easing.OutQuad
                loops: Animation.Infinite
            }
        }
    }
}
