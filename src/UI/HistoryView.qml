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
    // here. The overlay fades in over 0.12 s and, once closed, stays for its 0.12 s fade-out
    // showing the item it showed, without taking clicks; closed while the panel is hidden (a
    // showing resets the model), it goes at once, so that no old overlay fades over a new
    // showing.
    Item {
        id: previewLayer

        objectName: "previewLayer"
        anchors.fill: parent

        readonly property bool isOpen: root.model.previewItem !== undefined
        // The item the overlay shows: the preview item, kept through the fade-out after closing.
        property var shownItem

        Connections {
            target: root.model

            function onPreviewItemChanged() {
                if (previewLayer.isOpen || !root.model.isShown)
                    previewLayer.shownItem = root.model.previewItem;
            }

            // An overlay still fading when the panel hides goes with it.
            function onIsShownChanged() {
                if (!root.model.isShown)
                    previewLayer.shownItem = root.model.previewItem;
            }
        }

        Repeater {
            model: previewLayer.shownItem !== undefined ? 1 : 0

            delegate: ImagePreviewOverlay {
                id: overlay

                objectName: "imagePreviewOverlay"
                width: root.width
                height: root.height
                enabled: previewLayer.isOpen
                model: root.model
                item: previewLayer.shownItem
                primaryTitle: root.model.willAutoPaste ? "Paste" : "Copy"
                onPaste: root.model.pasteSelected()
                onClose: {
                    root.model.previewItem = undefined;
                    root.model.previewIsLatched = false;
                }

                PreviewFade on opacity {
                    from: 0
                    to: 1
                }

                PreviewFade {
                    id: fadeOut

                    target: overlay
                    to: 0
                    // Also reported when a reopening stops the fade.
                    onFinished: {
                        if (!previewLayer.isOpen)
                            previewLayer.shownItem = undefined;
                    }
                }

                Connections {
                    target: previewLayer

                    function onIsOpenChanged() {
                        if (previewLayer.isOpen) {
                            fadeOut.stop();
                            overlay.opacity = 1;
                        } else if (root.model.isShown) {
                            fadeOut.start();
                        }
                    }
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
        border.color: UmbraPalette.windowEdge
        antialiasing: true
    }

    // The preview's opening and closing: an ease-out over 0.12 s.
    component PreviewFade: OpacityAnimator {
        duration: 120
        easing.type: Easing.OutQuad
    }
}
