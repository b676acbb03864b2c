pragma ComponentBehavior: Bound

import Sorrelwick
import Sorrelwick.Umbra
import QtQuick

// Paragraphs of reading text on 23-point line boxes, 14 points apart, each with the matches of
// the query marked.
Column {
    id: root

    required property HistoryViewModel model
    required property var paragraphs
    required property string query
    required property color color

    spacing: 14

    Repeater {
        model: root.paragraphs

        delegate: LineBoxText {
            required property string modelData

            objectName: "paragraph"
            width: root.width
            text: modelData
            marks: root.model.highlighted(modelData, root.query).matches
            font: Brand.font(15, Font.Normal)
            color: root.color
            lineHeight: 23
        }
    }
}
