pragma ComponentBehavior: Bound

import Sorrelwick.Umbra
import QtQuick

// Whether the copied files are still where they were copied from: a dot and a line, or a plain
// muted line when that is not known or not claimed. The texts come from the model.
Row {
    id: root

    required property var line

    spacing: 7

    StatusDot {
        anchors.verticalCenter: parent.verticalCenter
        visible: root.line.hasDot
        size: 6
        color: root.line.isMissing ? UmbraPalette.needsYou : UmbraPalette.success
    }

    Text {
        objectName: "statusText"
        anchors.verticalCenter: parent.verticalCenter
        text: root.line.text
        font: Brand.font(13, Font.Normal)
        color: !root.line.hasDot ? UmbraPalette.muted
            : root.line.isMissing ? UmbraPalette.body : UmbraPalette.secondary
    }
}
