pragma ComponentBehavior: Bound

import Sorrelwick.Umbra
import QtQuick

// The selected-row look around its content: while isSelected, a faint yellow bloom and fill
// behind the content and a yellow ring over it; otherwise nothing but the content.
Item {
    id: root

    property bool isSelected: false
    property real radius: 12

    default property alias content: contentArea.data

    implicitWidth: contentArea.childrenRect.width
    implicitHeight: contentArea.childrenRect.height

    ShapeShadow {
        anchors.fill: parent
        visible: root.isSelected
        cornerRadius: root.radius
        color: UmbraPalette.selectedBloom
        radius: 11
    }

    ShapeFill {
        anchors.fill: parent
        visible: root.isSelected
        cornerRadius: root.radius
        color: UmbraPalette.selectedFill
    }

    Item {
        id: contentArea

        anchors.fill: parent
    }

    ShapeStroke {
        anchors.fill: parent
        visible: root.isSelected
        cornerRadius: root.radius
        color: UmbraPalette.selectedRing
    }
}
