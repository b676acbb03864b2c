pragma ComponentBehavior: Bound

import Sorrelwick.Umbra
import QtQuick

// The notice window's content: a dark glass capsule with a dot, the message and an optional
// dimmer detail on one line, with 20 points of room on every side for its shadow. It fades in
// while shown is true and out when it turns false; without a compositing manager the window is
// shaped to the capsule, so the fades are instant and there is no shadow.
Item {
    id: root

    required property string message
    // Empty for none.
    property string detail
    property bool shown: false
    // Whether the window can be see-through; otherwise its controller shapes it to the capsule.
    readonly property bool translucent: Compositing.active
    readonly property alias capsule: capsule

    implicitWidth: capsule.width + 40
    implicitHeight: capsule.height + 40
    opacity: 0
    Accessible.role: Accessible.AlertMessage
    Accessible.name: detail === "" ? message : message + ", " + detail

    states: State {
        name: "shown"
        when: root.shown

        PropertyChanges {
            target: root
            opacity: 1
        }
    }

    transitions: [
        Transition {
            to: "shown"
            enabled: root.translucent

            NumberAnimation {
                property: "opacity"
                duration: AccessibilitySettings.reduceMotion ? 80 : 160
                easing: UmbraMotion.easing(AccessibilitySettings.reduceMotion)
            }
        },
        Transition {
            from: "shown"
            enabled: root.translucent

            NumberAnimation {
                property: "opacity"
                duration: AccessibilitySettings.reduceMotion ? 80 : 200
                easing: UmbraMotion.easing(AccessibilitySettings.reduceMotion)
            }
        }
    ]

    ShapeShadow {
        anchors.fill: capsule
        visible: root.translucent
        cornerRadius: undefined
        color: Qt.rgba(0, 0, 0, 0.45)
        radius: 6
        offsetY: 6
    }

    ShapeShadow {
        anchors.fill: capsule
        visible: root.translucent
        cornerRadius: undefined
        color: Qt.rgba(0, 0, 0, 0.22)
        radius: 1.5
        offsetY: 1
    }

    Glass {
        id: capsule

        objectName: "noticeCapsule"
        x: 20
        y: 20
        // Worked out from the texts at once (a Row lays out only at the next frame), so that the
        // controller sizes the window as soon as it has set them.
        width: 16 + 7 + 10 + messageText.implicitWidth
            + (root.detail === "" ? 0 : 10 + detailText.implicitWidth) + 18
        height: 44
        level: GlassLevel.High
        radius: undefined
        tone: GlassTone.Plain
        shadow: false

        Item {
            id: dot

            x: 16
            anchors.verticalCenter: parent.verticalCenter
            width: 7
            height: 7

            ShapeShadow {
                anchors.fill: parent
                cornerRadius: undefined
                color: Qt.rgba(UmbraPalette.needsYou.r, UmbraPalette.needsYou.g, UmbraPalette.needsYou.b, 0.5)
                radius: 5
            }

            StatusDot {
                size: 7
                color: UmbraPalette.needsYou
            }
        }

        Text {
            id: messageText

            objectName: "noticeMessage"
            x: dot.x + dot.width + 10
            anchors.verticalCenter: parent.verticalCenter
            text: root.message
            font: Brand.font(13, Font.DemiBold)
            color: UmbraPalette.heading
            maximumLineCount: 1
            Accessible.ignored: true
        }

        Text {
            id: detailText

            objectName: "noticeDetail"
            x: messageText.x + messageText.implicitWidth + 10
            anchors.verticalCenter: parent.verticalCenter
            visible: root.detail !== ""
            text: root.detail
            font: Brand.font(13, Font.Normal)
            color: UmbraPalette.muted
            maximumLineCount: 1
            Accessible.ignored: true
        }
    }
}
