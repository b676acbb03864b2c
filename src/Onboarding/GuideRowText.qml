pragma ComponentBehavior: Bound

import Sorrelwick.Umbra
import QtQuick
import QtQuick.Layouts

// A switch's label: the title over its detail, which wraps onto as many lines as it needs.
ColumnLayout {
    id: root

    required property string title
    required property string detail

    spacing: 3

    Text {
        objectName: "rowTitle"
        Layout.fillWidth: true
        text: root.title
        font: Brand.font(14, Font.Medium)
        color: UmbraPalette.body
        wrapMode: Text.Wrap
    }

    Text {
        objectName: "rowDetail"
        Layout.fillWidth: true
        text: root.detail
        font: Brand.font(13, Font.Normal)
        color: UmbraPalette.muted
        wrapMode: Text.Wrap
    }
}
