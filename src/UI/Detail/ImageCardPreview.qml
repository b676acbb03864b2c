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
            cornerRadius: 16
            color: Qt.rgba(0, 0, 0, 0.6)
            radius: 35
            offsetY: 30
        }

        ShapeShadow {
            anchors.fill: parent
            cornerRadius: 16
            color: Qt.rgba(0, 0, 0, 0.4)
            radius: 10
            offsetY: 8
        }

        ShapeFill {
            objectName: "tile"
            anchors.fill: parent
            visible: !thumbnail.isShown && !rendition.isShown
            cornerRadius: 16
            color: Palette.tile
        }

        PreviewPicture {
            id: thumbnail

            objectName: "thumbnail"
            source: root.model.previewThumbnailURL(root.item)
            visible: isShown && !rendition.isShown
        }

        PreviewPicture {
            id: rendition

            objectName: "rendition"
            source: root.model.renditionURL(root.item)
            mipmap: true
        }

        ShapeStroke {
            anchors.fill: parent
            anchors.margins: -1
            cornerRadius: 17
            color: Qt.rgba(1, 1, 1, 0.1)
        }
    }
}
