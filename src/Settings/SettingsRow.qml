pragma ComponentBehavior: Bound

import Sorrelwick.Settings
import QtQuick
import QtQuick.Layouts

// A Settings row: its text on the leading side, taking every free point, and its accessory (the
// children, if any) at the trailing edge.
SettingsRowFrame {
    id: root

    required property string title
    property string detail
    property color detailColor: SettingsStyle.detailColor
    property bool monoDetail: false
    default property alias accessory: accessoryArea.data

    content: RowLayout {
        width: parent.width
        spacing: SettingsStyle.rowSpacing

        SettingsRowText {
            title: root.title
            detail: root.detail
            detailColor: root.detailColor
            monoDetail: root.monoDetail
        }

        Item {
            id: accessoryArea

            implicitWidth: childrenRect.width
            implicitHeight: childrenRect.height
        }
    }
}
