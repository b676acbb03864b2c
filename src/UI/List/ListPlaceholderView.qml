pragma ComponentBehavior: Bound

import Sorrelwick
import Sorrelwick.Umbra
import QtQuick
import QtQuick.Layouts

// What the list shows instead of rows, centred in the space it is given: the first-launch card
// (⌘ C over a glow), the nothing-pinned card (⌘ P and the copy limit), or the nothing-found card
// (a large 0, the model's title and detail, and the suggestion's button when there is one).
// Texts wrap and are never cut.
Item {
    id: root

    required property HistoryViewModel model
    required property ListColumnServices services
    // The ListPlaceholder the model gives.
    required property var placeholder

    ColumnLayout {
        anchors {
            left: parent.left
            right: parent.right
            verticalCenter: parent.verticalCenter
            leftMargin: 18
            rightMargin: 18
        }
        spacing: 0

        Item {
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: keys.implicitWidth
            Layout.preferredHeight: keys.implicitHeight
            visible: root.placeholder.isFirstLaunch || root.placeholder.isNothingPinned

            CrownHalo {
                anchors.centerIn: parent
                visible: root.placeholder.isFirstLaunch
                width: 300
                height: 300
                opacity: 0.9
            }

            Row {
                id: keys

                spacing: 10

                BigKey {
                    key: "⌘"
                }

                BigKey {
                    key: root.placeholder.isFirstLaunch ? "C" : "P"
                }
            }
        }

        Text {
            objectName: "zero"
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredHeight: 48
            visible: !root.placeholder.isFirstLaunch && !root.placeholder.isNothingPinned
            text: "0"
            verticalAlignment: Text.AlignVCenter
            font: Brand.trackedFont(44, Font.DemiBold, -2.288)
            color: Qt.rgba(115 / 255, 115 / 255, 115 / 255, 1)
            Accessible.ignored: true
        }

        Text {
            objectName: "title"
            Layout.fillWidth: true
            Layout.topMargin: root.placeholder.isFirstLaunch || root.placeholder.isNothingPinned
                ? 26 : 10
            text: root.placeholder.isFirstLaunch ? "Copy anything"
                : root.placeholder.isNothingPinned ? "Nothing pinned yet" : root.placeholder.title
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font: root.placeholder.isFirstLaunch || root.placeholder.isNothingPinned
                ? Brand.trackedFont(18, Font.DemiBold, -0.45)
                : Brand.trackedFont(17, Font.DemiBold, -0.425)
            color: UmbraPalette.heading
        }

        Text {
            objectName: "detail"
            Layout.fillWidth: true
            Layout.topMargin: 6
            text: root.placeholder.isFirstLaunch
                ? "Text, links, images, and files you copy land here, newest first."
                : root.placeholder.isNothingPinned
                ? "Pin a copy to keep it past the " + root.model.historyCapText + "-copy limit."
                : root.placeholder.detail
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font: Brand.font(13.5, Font.Normal)
            lineHeightMode: Text.FixedHeight
            lineHeight: fontInfo.pixelSize * 1.2 + 3.5
            color: UmbraPalette.secondary
        }

        ReopenHint {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 18
            visible: root.placeholder.isFirstLaunch
            services: root.services
        }

        UmbraButton {
            objectName: "suggestion"
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 20
            visible: root.placeholder.suggestion !== undefined
            text: root.placeholder.suggestion === undefined ? "" : root.placeholder.suggestion.title
            kind: UmbraButtonStyle.SecondaryHigh
            size: UmbraButtonStyle.Regular
            onClicked: root.model.apply(root.placeholder.suggestion)
        }
    }
}
