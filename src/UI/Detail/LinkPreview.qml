pragma ComponentBehavior: Bound

import Sorrelwick
import Sorrelwick.Umbra
import QtQuick

// A link copy: its host large, the rest of the link below it when there is any, and the whole
// link as copied in small monospaced type. Host and path mark the query's matches.
OverflowFade {
    id: root

    required property HistoryViewModel model
    required property string host
    // The rest after the host; empty for none.
    required property string path
    required property string full
    required property string query

    Column {
        width: root.width
        spacing: 0

        LineBoxText {
            objectName: "host"
            width: parent.width
            text: root.host
            // The engine converts the list of ranges into the marks' variant list.
            marks: root.model.highlighted(root.host, root.query).matches // qmllint disable type
            font: Brand.trackedFont(22, Font.DemiBold, -0.55)
            color: UmbraPalette.heading
            lineHeight: 30
        }

        LineBoxText {
            objectName: "path"
            width: parent.width
            visible: root.path !== ""
            topPadding: 4
            text: root.path
            // The engine converts the list of ranges into the marks' variant list.
            marks: root.model.highlighted(root.path, root.query).matches // qmllint disable type
            font: Brand.font(16, Font.Normal)
            color: UmbraPalette.secondary
            lineHeight: 24
        }

        LineBoxText {
            objectName: "full"
            width: parent.width
            topPadding: 18
            text: root.full
            font: Brand.monoFont(12.5, Font.Normal)
            color: UmbraPalette.muted
            lineHeight: 19
            mono: true
        }
    }
}
