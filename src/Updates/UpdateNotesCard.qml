pragma ComponentBehavior: Bound

import Sorrelwick.Umbra
import QtQuick
import Sorrelwick
import Sorrelwick.Updates

// The inside of the update window's glass card: the release notes under a fade at the bottom,
// or, without notes, a placeholder saying so.
Item {
    id: root

    required property UpdateOfferModel model
    required property ReleaseNotes notes

    clip: true

    ReleaseNotesView {
        objectName: "releaseNotes"
        anchors.fill: parent
        visible: root.model.hasNotes
        notes: root.notes
        html: root.model.notesHtml
    }

    // Takes no clicks or scrolls: only the notes under it do.
    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 60
        visible: root.model.hasNotes
        gradient: Gradient {
            GradientStop {
                position: 0
                color: Qt.rgba(18 / 255, 18 / 255, 18 / 255, 0)
            }
            GradientStop {
                position: 1
                color: Qt.rgba(18 / 255, 18 / 255, 18 / 255, 0.92)
            }
        }
    }

    FontMetrics {
        id: metrics

        font: Brand.font(14, Font.Normal)
    }

    Column {
        objectName: "placeholder"
        anchors.centerIn: parent
        width: parent.width - 44
        visible: !root.model.hasNotes
        spacing: 8

        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "No release notes"
            color: UmbraPalette.heading
            font: Brand.trackedFont(17, Font.DemiBold, -0.425)
        }

        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "This version did not ship any.\nThe update is still ready to install."
            color: UmbraPalette.secondary
            font: Brand.font(14, Font.Normal)
            lineHeightMode: Text.FixedHeight
            lineHeight: metrics.height + 3
            wrapMode: Text.Wrap
        }
    }
}
