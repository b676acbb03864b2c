pragma ComponentBehavior: Bound

import Sorrelwick
import Sorrelwick.Umbra
import QtQuick

// A copy kept as HTML: its plain text as reading text (its title when it has none), then a muted
// sentence saying that it pastes back as it was copied. The formatting itself is not drawn.
OverflowFade {
    id: root

    required property HistoryViewModel model
    // What the preview reads of the item.
    required property var values
    required property string query

    readonly property string full: values.text.trim()
    readonly property string source: values.sourceAppName
    readonly property string origin: source !== ""
        ? "Kept exactly as " + source + " copied it, so it pastes back into " + source
            + " the same way."
        : "Kept exactly as it was copied, so it pastes back the same way."

    Column {
        width: root.width
        spacing: 10

        ReadingText {
            width: parent.width
            model: root.model
            paragraphs: root.full !== "" ? root.model.paragraphs(root.full, 4000) : [root.values.title]
            query: root.full !== "" ? root.query : ""
            color: root.full !== "" ? UmbraPalette.reading : UmbraPalette.secondary
            shownHeight: root.height
        }

        LineBoxText {
            objectName: "origin"
            width: Math.min(implicitWidth, parent.width)
            text: root.origin
            font: Brand.font(12.5, Font.Normal)
            color: UmbraPalette.muted
            lineHeight: 18
        }
    }
}
