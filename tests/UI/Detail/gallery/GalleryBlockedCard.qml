pragma ComponentBehavior: Bound

import Sorrelwick
import Sorrelwick.Umbra
import QtQuick

// The auto-paste-blocked card at the detail column's width and at a narrower one, on the window
// ground as the panel shows it.
UmbraWindowModifier {
    id: root

    required property HistoryViewModel model

    width: 580
    height: 360

    Column {
        x: 40
        y: 24
        spacing: 28

        AutoPasteBlockedCard {
            width: 500
            model: root.model
        }

        AutoPasteBlockedCard {
            width: 380
            model: root.model
        }
    }
}
