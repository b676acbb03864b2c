pragma ComponentBehavior: Bound

import Sorrelwick
import Sorrelwick.Umbra
import QtQuick
import QtQuick.Layouts

// The root of the history window: the list column beside the detail column inside an 11-point
// margin, the clear-history confirmation and the image preview stacked over both, all on the
// window ground, with a thin ring along the window's rounded edge. It only reads the model.
//
// The places the detail column, the confirmation and the preview fill are named items; an
// unfilled place stays empty.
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
        Item {
            id: detailPlace

            objectName: "detailPlace"
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
    }

    // The clear-history confirmation, over the model; it shows while the model is confirming.
    Item {
        id: clearLayerPlace

        objectName: "clearLayerPlace"
        anchors.fill: parent
    }

    // The image preview of the model's previewItem, above the confirmation.
    Item {
        id: overlayPlace

        objectName: "overlayPlace"
        anchors.fill: parent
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
