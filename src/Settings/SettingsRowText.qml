pragma ComponentBehavior: Bound

import Sorrelwick.Umbra
import Sorrelwick.Settings
import QtQuick
import QtQuick.Layouts

// A row's title over its optional detail (empty: none), announced as one element. A plain detail
// wraps onto as many lines as it needs; a monospaced one (a folder path) stays on one line and
// loses characters in its middle.
ColumnLayout {
    id: root

    required property string title
    property string detail
    property color detailColor: SettingsStyle.detailColor
    property bool monoDetail: false

    Layout.fillWidth: true
    spacing: SettingsStyle.rowTextSpacing(monoDetail)

    Accessible.role: Accessible.StaticText
    Accessible.name: detail === "" ? title : title + ", " + detail

    Text {
        objectName: "rowTitle"
        Layout.fillWidth: true
        text: root.title
        font: TextStyle.font(TextStyle.Label)
        color: UmbraPalette.body
        wrapMode: Text.Wrap
        Accessible.ignored: true
    }

    Text {
        id: detailText

        objectName: "rowDetail"
        Layout.fillWidth: true
        visible: root.detail !== ""
        text: root.detail
        font: root.monoDetail ? TextStyle.font(TextStyle.MonoSmall) : TextStyle.font(TextStyle.Numeric)
        color: root.detailColor
        wrapMode: root.monoDetail ? Text.NoWrap : Text.Wrap
        elide: root.monoDetail ? Text.ElideMiddle : Text.ElideNone
        maximumLineCount: root.monoDetail ? 1 : undefined
        lineHeightMode: Text.FixedHeight
        lineHeight: lineMetrics.height + (root.monoDetail ? 0 : SettingsStyle.detailLineSpacing)
        Accessible.ignored: true

        FontMetrics {
            id: lineMetrics

            font: detailText.font
        }
    }
}
