pragma ComponentBehavior: Bound

import Sorrelwick
import Sorrelwick.Umbra
import QtQuick
import QtQuick.Layouts

// The root of the history window: the list column beside the detail column inside an 11-point
// margin, the clear-history confirmation and the image preview stacked over both, all on the
// window ground, with a thin ring along the window's rounded edge. It only reads the model.
UmbraWindowModifier {
    id: root

    required property HistoryViewModel model
    required property ListColumnServices services

    implicitWidth: 900
    implicitHeight: 604

    RowLayout {
        objectName: "columns"
        anchors {
            fill: parent
            margins: 11
        }
        spacing: 10

        HistoryListColumn {
            objectName: "listColumn"
            Layout.preferredWidth: 368
            Layout.fillHeight: true
            model: root.model
            services: root.services
        }

        // The detail column, over the model: the rest of the width (500 in the 900-point panel).
        HistoryDetailColumn {
            objectName: "detailColumn"
            Layout.fillWidth: true
            Layout.fillHeight: true
            model: root.model
        }
    }

    // The clear-history confirmation, over the model; it shows while the model is confirming.
    ClearConfirmLayer {
        objectName: "clearConfirmLayer"
        anchors.fill: parent
        model: root.model
    }

    // The image preview of the model's previewItem, above the confirmation.
    // A Repeater rather than a Loader, which cannot create components with required properties
    // here; the overlay fades in over 0.12 s.
    Item {
        objectName: "previewLayer"
        anchors.fill: parent

        Repeater {
            model: root.model.previewItem !== undefined ? 1 : 0

            delegate: ImagePreviewOverlay {
                objectName: "imagePreviewOverlay"
                width: root.width
                height: root.height
                model: root.model
                item: root.model.previewItem
                primaryTitle: root.model.willAutoPaste ? "Paste" : "Copy"
                onPaste: root.model.pasteSelected()
                onClose: {
                    root.model.previewItem = undefined;
                    root.model.previewIsLatched = false;
                }

                OpacityAnimator on opacity {
                    from: 0
                    to: 1
                    duration: 120
                }
            }
        }
    }

    // The edge ring: an Item without pointer handling, so clicks reach what lies below.
    Rectangle {
        objectName: "edgeRing"
        anchors.fill: parent
        radius: 20
        color: "transparent"
        border.width: 1
        border.color: Palette.windowEdge
        antialiasing: true
    }
}
