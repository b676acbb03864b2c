pragma ComponentBehavior: Bound

import Sorrelwick.Umbra
import QtQuick

// Small glass key caps followed by a muted label ("⏎ Paste"), announced as one element.
Row {
    id: root

    property var keys: []
    property string label

    spacing: 4

    Accessible.role: Accessible.StaticText
    Accessible.name: combo.names.concat([label]).join(" ")

    KbdCombo {
        id: combo

        anchors.verticalCenter: parent.verticalCenter
        keys: root.keys
        size: KbdStyle.Small
        style: KbdStyle.Glass
        Accessible.ignored: true
    }

    Text {
        anchors.verticalCenter: parent.verticalCenter
        text: root.label
        font: Brand.font(12, Font.Normal)
        color: UmbraPalette.muted
        maximumLineCount: 1
        Accessible.ignored: true
    }
}
