pragma ComponentBehavior: Bound

import Sorrelwick
import Sorrelwick.Umbra
import QtQuick

// The picture of an image item in the detail card, over a yellow glow: the thumbnail at once (a
// plain tile while there is none), then a rendition of at most 1200 pixels decoded off the main
// thread in the same frame. The frame fits the offered space without enlarging the picture and
// depends only on that space and the stored pixel size, so it never moves as the picture
// sharpens. A rendition for an earlier item is dropped by Qt when the source changes.
Item {
    id: root

    required property HistoryViewModel model
    required property var item

    readonly property size pictureSize: model.cardPictureSize(item, Qt.size(width, height))
    // The pictures come with their corners cut to this radius (PictureCorners), as no shader
    // clips them on the software scene graph.
    readonly property real cornerRadius: 16

    Accessible.role: Accessible.Graphic
    Accessible.name: root.model.previewTitle(root.item)

    CrownHalo {
        anchors.centerIn: parent
        width: 420
        height: 420
        opacity: 0.8
    }

    Item {
        objectName: "pictureFrame"
        anchors.centerIn: parent
        width: root.pictureSize.width
        height: root.pictureSize.height

        ShapeShadow {
            anchors.fill: parent
            cornerRadius: root.cornerRadius
            color: Qt.rgba(0, 0, 0, 0.6)
            radius: 35
            offsetY: 30
        }

        ShapeShadow {
            anchors.fill: parent
            cornerRadius: root.cornerRadius
            color: Qt.rgba(0, 0, 0, 0.4)
            radius: 10
            offsetY: 8
        }

        ShapeFill {
            objectName: "tile"
            anchors.fill: parent
            visible: !thumbnail.isShown && !rendition.isShown
            cornerRadius: root.cornerRadius
            color: UmbraPalette.tile
        }

        PreviewPicture {
            id: thumbnail

            objectName: "thumbnail"
            source: root.model.roundedURL(root.model.previewThumbnailURL(root.item),
                root.pictureSize, root.cornerRadius)
            visible: isShown && !rendition.isShown
        }

        PreviewPicture {
            id: rendition

            objectName: "rendition"
            // A hidden panel keeps no rendition: it loads again at the next showing. Nor does
            // the panel drawn unseen ahead of a showing load one, which it would only drop.
            source: root.model.isShown && Window.visibility !== Window.Hidden
                ? root.model.roundedURL(root.model.renditionURL(root.item), root.pictureSize,
                    root.cornerRadius)
                : ""
            mipmap: true
        }

        ShapeStroke {
            anchors.fill: parent
            anchors.margins: -1
            cornerRadius: root.cornerRadius + 1
            color: Qt.rgba(1, 1, 1, 0.1)
        }
    }
}
