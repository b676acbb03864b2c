pragma ComponentBehavior: Bound

import Sorrelwick
import Sorrelwick.Umbra
import QtQuick
import QtQuick.Layouts

// The column's content: the paused card while recording is off, then the placeholder the model
// gives, else the history list. While the kind menu is open a click anywhere here only closes it.
Item {
    id: root

    required property HistoryViewModel model
    required property ListColumnServices services
    readonly property bool showsPlaceholder: model.listPlaceholder !== undefined
    // The last placeholder shown, which its view keeps while hidden.
    property var keptPlaceholder

    function keepPlaceholder() {
        const placeholder = model.listPlaceholder;
        if (placeholder !== undefined)
            keptPlaceholder = placeholder;
    }

    Component.onCompleted: keepPlaceholder()

    Connections {
        target: root.model

        function onListPlaceholderChanged() {
            root.keepPlaceholder();
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        PausedCard {
            Layout.fillWidth: true
            Layout.bottomMargin: 16
            visible: !root.model.isRecording
            services: root.services
        }

        // Repeaters rather than a loader: Qt 6.4's Loader refuses components bound to this file.
        // The placeholder is made the first time one shows and the list once; each is then only
        // hidden while the other shows, so that a keystroke that finds nothing, or something
        // again, builds neither anew. They live in a plain item, not in the layout: Qt 6.4's
        // layout keeps a repeater's destroyed item until it next arranges, and arranging a
        // window that was hidden meanwhile then reads the freed item.
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            Repeater {
                model: root.keptPlaceholder !== undefined ? 1 : 0

                delegate: ListPlaceholderView {
                    objectName: "listPlaceholder"
                    visible: root.showsPlaceholder
                    anchors.fill: parent
                    model: root.model
                    services: root.services
                    placeholder: root.keptPlaceholder
                }
            }

            Repeater {
                model: 1

                delegate: HistoryList {
                    visible: !root.showsPlaceholder
                    anchors.fill: parent
                    model: root.model
                }
            }
        }
    }

    MouseArea {
        objectName: "contentCatcher"
        anchors.fill: parent
        visible: root.model.isKindMenuOpen
        acceptedButtons: Qt.AllButtons
        onClicked: root.model.isKindMenuOpen = false
    }
}
