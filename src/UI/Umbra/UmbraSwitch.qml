pragma ComponentBehavior: Bound

import Sorrelwick.Umbra
import QtQuick
import QtQuick.Templates as T

// The kit's yellow capsule switch after its label (the content, if any), the label on the
// leading side and the switch on the trailing side of the width given. Only the switch takes
// clicks: a click flips checked and then emits toggled(). It takes no keyboard focus unless
// tabFocus is set; then Tab reaches the switch, Space or Return flips it (Return stays with the
// switch, never reaching the window's default button) and the kit's focus ring shows around it.
// The whole row dims when disabled.
Item {
    id: root

    property bool checked: false
    property bool tabFocus: false
    default property alias label: labelArea.data

    // The width the switch takes beside its label, spacing included.
    readonly property real switchSpan: 12 + control.implicitWidth

    signal toggled

    function flip() {
        root.checked = !root.checked
        root.toggled()
    }

    implicitWidth: labelArea.childrenRect.width + switchSpan
    implicitHeight: Math.max(labelArea.childrenRect.height, control.implicitHeight)
    opacity: UmbraButtonStyle.opacity(enabled, false)

    Item {
        id: labelArea

        anchors.verticalCenter: parent.verticalCenter
        width: childrenRect.width
        height: childrenRect.height
    }

    T.AbstractButton {
        id: control

        objectName: "switchControl"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        implicitWidth: 36
        implicitHeight: 22
        padding: 0
        focusPolicy: root.tabFocus ? Qt.TabFocus : Qt.NoFocus
        containmentMask: track

        Accessible.role: Accessible.CheckBox
        Accessible.name: "Switch"
        Accessible.description: root.checked ? "On" : "Off"
        Accessible.checkable: true
        Accessible.checked: root.checked

        onClicked: root.flip()
        Keys.onReturnPressed: root.flip()
        Keys.onEnterPressed: root.flip()

        // A template has no style delegate that deferring would spare.
        background: ShapeFill { // qmllint disable deferred-property-id
            id: track

            cornerRadius: undefined

            UmbraFocusRing {
                shown: control.visualFocus
            }

            color: root.checked ? UmbraPalette.crown : Qt.rgba(1, 1, 1, 0.14)

            Behavior on color {
                UmbraColorAnimation {
                    change: UmbraMotion.Toggle
                }
            }
        }

        contentItem: Item {
            // 0 with the knob at the leading end, 1 at the trailing end.
            property real travel: root.checked ? 1 : 0

            Behavior on travel {
                UmbraNumberAnimation {
                    change: UmbraMotion.Toggle
                }
            }

            Rectangle {
                objectName: "knob"
                x: 3 + parent.travel * (control.width - width - 6)
                anchors.verticalCenter: parent.verticalCenter
                width: 16
                height: 16
                radius: 8
                color: root.checked ? UmbraPalette.onCrown : Ink.ink200

                Behavior on color {
                    UmbraColorAnimation {
                        change: UmbraMotion.Toggle
                    }
                }
            }
        }
    }
}
