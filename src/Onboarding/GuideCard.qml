pragma ComponentBehavior: Bound

import Sorrelwick.Umbra
import QtQuick
import QtQuick.Layouts

// The glass card every step's content sits in: its children stacked without gaps, 16 in from
// the card's sides.
Glass {
    id: root

    default property alias rows: column.data

    level: GlassLevel.Base
    radius: 18
    tone: GlassTone.Plain
    shadow: true
    Layout.fillWidth: true
    implicitHeight: column.implicitHeight

    ColumnLayout {
        id: column

        x: 16
        width: root.width - 32
        spacing: 0
    }
}
