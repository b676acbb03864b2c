pragma ComponentBehavior: Bound

import Sorrelwick
import Sorrelwick.Umbra
import QtQuick

// The history panel's holder of the clear confirmation, laid over the whole panel. It shows the
// dialog while the model is confirming and recounts it as the store changes, fading backdrop and
// card together; hidden, it draws nothing and takes no clicks. Keys stay with the panel.
Item {
    id: root

    required property HistoryViewModel model

    ClearConfirmDialog {
        id: dialog

        objectName: "clearDialog"
        anchors.fill: parent
        total: root.model.itemCount
        pinned: root.model.pinnedCount
        cardTop: 134
        keyboardShortcuts: false
        enabled: root.model.isConfirmingClear
        opacity: root.model.isConfirmingClear ? 1 : 0
        visible: opacity > 0
        onCancel: root.model.isConfirmingClear = false
        onClear: includingPinned => root.model.confirmClear(includingPinned)

        Behavior on opacity {
            UmbraNumberAnimation {
                change: UmbraMotion.Toggle
            }
        }
    }
}
