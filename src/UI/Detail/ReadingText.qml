pragma ComponentBehavior: Bound

import Sorrelwick
import Sorrelwick.Umbra
import QtQuick

// Paragraphs of reading text on 23-point line boxes, 14 points apart, each with the matches of
// the query marked. Only the paragraphs and lines down to shownHeight are made and laid out, so
// a long copy of a thousand paragraphs costs what shows. Paragraphs once made are kept, hidden
// while unused, and take the new texts.
Column {
    id: root

    required property HistoryViewModel model
    required property var paragraphs
    required property string query
    required property color color
    property real shownHeight: Infinity
    readonly property real lineBox: 23
    // Every paragraph is at least one line box and the spacing tall, so no more than this many
    // can start above shownHeight; the last of them runs past it, which keeps the text measuring
    // taller than shownHeight when it goes on.
    readonly property real fitCount: Math.floor(shownHeight / (lineBox + spacing)) + 2
    readonly property int shownCount: Math.min(paragraphs.length, fitCount)

    spacing: 14

    // Items for as many paragraphs as can show, made together rather than as texts with more
    // paragraphs come.
    MostShown {
        id: made

        count: isFinite(root.fitCount) ? root.fitCount : root.shownCount
    }

    Repeater {
        model: made.most

        delegate: LineBoxText {
            required property int index
            readonly property bool isShown: index < root.shownCount
            readonly property string paragraph: isShown ? root.paragraphs[index] ?? "" : ""

            objectName: "paragraph"
            visible: isShown
            width: root.width
            measuresWidth: false
            shownHeight: root.shownHeight - y
            text: paragraph
            marks: isShown ? root.model.highlighted(paragraph, root.query).matches : []
            font: Brand.font(15, Font.Normal)
            color: root.color
            lineHeight: root.lineBox
        }
    }
}
