pragma ComponentBehavior: Bound

import Sorrelwick
import Sorrelwick.Umbra
import QtQuick

// A plain-text copy as paragraphs of reading text, clipped and faded where it runs past the card.
OverflowFade {
    id: root

    required property HistoryViewModel model
    required property var paragraphs
    required property string query

    ReadingText {
        width: root.width
        model: root.model
        paragraphs: root.paragraphs
        query: root.query
        color: UmbraPalette.reading
        shownHeight: root.height
    }
}
