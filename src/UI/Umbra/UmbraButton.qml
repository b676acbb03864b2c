pragma ComponentBehavior: Bound

import Sorrelwick.Umbra
import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T

// The kit's text button in five kinds and three sizes, with an optional key cap after the title.
// It takes no keyboard focus unless tabFocus is set (in a dialog without a text field), so a
// search field keeps typing while the button is clicked; with it, Tab reaches the button, Space
// presses it, and the kit's focus ring shows.
// Its height is the size's unless the caller sets one; with fullWidth it takes the width it is
// given (in a layout, all it can get) and centres its title, otherwise it is exactly as wide as
// its title, cap and padding.
T.AbstractButton {
    id: root

    property int kind: UmbraButtonStyle.Secondary
    property int size: UmbraButtonStyle.Regular
    // The label of the key cap after the title; empty for none.
    property string key
    property bool fullWidth: false
    property bool tabFocus: false
    // Set when the pointer enters or leaves, to true only while enabled: a button disabled when
    // the pointer enters never shows its hover look. Set by hand only to show a state.
    property bool hovering: false
    readonly property bool hasKey: key !== ""

    implicitWidth: leftPadding + implicitContentWidth + rightPadding
    implicitHeight: UmbraButtonStyle.height(size)
    leftPadding: UmbraButtonStyle.leadingPadding(kind, size, hasKey)
    rightPadding: UmbraButtonStyle.trailingPadding(kind, size, hasKey)
    topPadding: 0
    bottomPadding: 0
    focusPolicy: tabFocus ? Qt.TabFocus : Qt.NoFocus
    hoverEnabled: true
    opacity: UmbraButtonStyle.opacity(enabled, down)
    font: UmbraButtonStyle.font(kind, size)
    containmentMask: hoverFill

    Layout.fillWidth: fullWidth

    onHoveredChanged: hovering = hovered && enabled

    // A template has no style delegate that deferring would spare.
    contentItem: Item { // qmllint disable deferred-property-id
        id: content

        readonly property real spacing: UmbraButtonStyle.spacing(root.hasKey)
        readonly property real capWidth: root.hasKey ? spacing + cap.implicitWidth : 0

        implicitWidth: title.implicitWidth + capWidth
        implicitHeight: Math.max(title.implicitHeight, cap.implicitHeight)

        Row {
            anchors.centerIn: parent
            spacing: content.spacing

            Text {
                id: title

                objectName: "title"
                anchors.verticalCenter: parent.verticalCenter
                // A full-width button narrower than its title cuts the title short.
                width: Math.min(implicitWidth, content.width - content.capWidth)
                text: root.text
                font: root.font
                color: UmbraButtonStyle.titleColor(root.kind, root.hovering)
                elide: Text.ElideRight
                maximumLineCount: 1

                Behavior on color {
                    UmbraColorAnimation {}
                }
            }

            Kbd {
                id: cap

                anchors.verticalCenter: parent.verticalCenter
                visible: root.hasKey
                key: root.key
                size: KbdStyle.Small
                style: UmbraButtonStyle.keyStyle(root.kind)
                Accessible.ignored: true
            }
        }
    }

    // A template has no style delegate that deferring would spare.
    background: Item { // qmllint disable deferred-property-id
        readonly property real radius: UmbraButtonStyle.cornerRadius(root.size)
        readonly property bool accent: UmbraButtonStyle.isAccent(root.kind)

        ShapeShadow {
            objectName: "accentShadow"
            anchors.fill: parent
            visible: parent.accent && root.enabled
            cornerRadius: parent.radius
            color: UmbraButtonStyle.accentShadowColor(root.kind)
            radius: UmbraButtonStyle.accentShadowRadius
            offsetY: UmbraButtonStyle.accentShadowY
        }

        ShapeFill {
            objectName: "accentFill"
            anchors.fill: parent
            visible: parent.accent
            cornerRadius: parent.radius
            color: UmbraButtonStyle.accentFill(root.kind, root.hovering)

            Behavior on color {
                UmbraColorAnimation {}
            }
        }

        ShapeStroke {
            anchors.fill: parent
            visible: parent.accent
            cornerRadius: parent.radius
            inset: UmbraButtonStyle.highlightInset
            color: UmbraButtonStyle.highlightColor(root.kind)
            fadeStop: UmbraButtonStyle.highlightFade
        }

        Glass {
            objectName: "glass"
            anchors.fill: parent
            visible: UmbraButtonStyle.standsOnGlass(root.kind)
            level: UmbraButtonStyle.glassLevel(root.kind)
            radius: parent.radius
            tone: GlassTone.Plain
            shadow: false
        }

        ShapeFill {
            id: hoverFill

            objectName: "hoverFill"
            anchors.fill: parent
            cornerRadius: parent.radius
            color: UmbraButtonStyle.hoverFill(root.kind, root.hovering)

            Behavior on color {
                UmbraColorAnimation {}
            }
        }

        UmbraFocusRing {
            shown: root.visualFocus
            cornerRadius: parent.radius
        }
    }
}
