pragma ComponentBehavior: Bound

import Sorrelwick
import Sorrelwick.Umbra
import QtQuick
import QtQuick.Templates as T

// The capsule in the search pill that opens and closes the kind menu. It looks active while the
// menu is open or a kind other than any is in force.
T.AbstractButton {
    id: root

    required property HistoryViewModel model
    readonly property bool open: model.isKindMenuOpen
    readonly property bool active: open || !model.kind.isAny

    implicitWidth: leftPadding + contentItem.implicitWidth + rightPadding
    implicitHeight: 30
    leftPadding: 12
    rightPadding: 10
    focusPolicy: Qt.NoFocus
    hoverEnabled: true
    containmentMask: capsule
    text: model.kind.title

    Accessible.name: "Kind: " + text

    UmbraToolTip {
        // The menu opens just below the button, where the tooltip would hide its first row.
        hovered: root.hovered && !root.open
        text: "Show copies of one kind"
    }

    onClicked: model.toggleKindMenu()

    contentItem: Row {
        spacing: 5

        Text {
            objectName: "kindTitle"
            anchors.verticalCenter: parent.verticalCenter
            text: root.text
            font: Brand.font(12, root.active ? Font.DemiBold : Font.Medium)
            color: root.active ? UmbraPalette.heading : UmbraPalette.secondary
        }

        ListGlyph {
            objectName: "chevron"
            anchors.verticalCenter: parent.verticalCenter
            name: root.open ? "chevronUp" : "chevronDown"
            size: 12
            weight: 2
            color: root.active ? UmbraPalette.heading : UmbraPalette.secondary
        }
    }

    // A template has no style delegate that deferring would spare.
    background: ShapeFill { // qmllint disable deferred-property-id
        id: capsule

        cornerRadius: undefined
        color: Qt.rgba(1, 1, 1, root.active ? 0.16 : 0.07)

        Behavior on color {
            UmbraColorAnimation {
                change: UmbraMotion.Toggle
            }
        }
    }
}
