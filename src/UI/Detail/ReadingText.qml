pragma ComponentBehavior: Bound

import Sorrelwick
import Sorrelwick.Umbra
import QtQuick

// Paragraphs of reading text on 23-point line boxes, 14 points apart, each with the matches of
// the query marked. Only the lines down to shownHeight are laid out. The paragraphs are kept
// while their number stays, and take the new texts.
Column {
    id: root

    required property HistoryViewModel model
    required property var paragraphs
    required property string query
    required property color color
    property real shownHeight: Infinity

    spacing: 14

    Repeater {
        model: root.paragraphs.length

        delegate: LineBoxText {
            required property int index
            readonly property string paragraph: root.paragraphs[index] ?? ""

            objectName: "paragraph"
            width: root.width
            shownHeight: root.shownHeight - y
            text: paragraph
            marks: root.model.highlighted(paragraph, root.query).matches
            font: Brand.font(15, Font.Normal)
            color: root.color
            lineHeight: 23
        }
    }
}
