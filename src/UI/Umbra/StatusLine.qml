pragma ComponentBehavior: Bound

import Sorrelwick.Umbra
import QtQuick

// A status dot and one line of text, announced as the text alone. Nothing animates.
Row {
    id: root

    property string text
    property color dot: UmbraPalette.success
    property int style: StatusLineStyle.Body

    spacing: StatusLineStyle.spacing(style)

    Accessible.role: Accessible.StaticText
    Accessible.name: text

    StatusDot {
        anchors.verticalCenter: parent.verticalCenter
        size: StatusLineStyle.dotDiameter(root.style)
        color: root.dot
    }

    Text {
        anchors.verticalCenter: parent.verticalCenter
        text: root.text
        font: StatusLineStyle.font(root.style)
        color: StatusLineStyle.textColor(root.style)
        maximumLineCount: 1
        Accessible.ignored: true
    }
}
