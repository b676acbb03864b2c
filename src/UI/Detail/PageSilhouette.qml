pragma ComponentBehavior: Bound

import Sorrelwick
import Sorrelwick.Umbra
import QtQuick

// A sheet of paper with a folded corner standing for a copied file, 104 by 128 points, with the
// file's extension printed on it; dashed and muted when the file has gone. Not announced.
Item {
    id: root

    required property string label
    required property bool isMissing

    implicitWidth: 104
    implicitHeight: 128
    Accessible.ignored: true

    PageDrawing {
        objectName: "page"
        anchors.fill: parent
        isMissing: root.isMissing
    }

    Text {
        objectName: "pageLabel"
        x: 50 - width / 2
        y: 93 - height / 2
        visible: root.label !== ""
        text: root.label
        font.family: "monospace"
        font.pixelSize: 15
        font.weight: Font.DemiBold
        font.letterSpacing: 1
        color: root.isMissing ? UmbraPalette.muted : UmbraPalette.body
    }
}
