pragma ComponentBehavior: Bound

import Sorrelwick
import Sorrelwick.Umbra
import QtQuick

// The picture layer of the image preview overlay: the glow and the framed picture. The frame
// follows the stored pixel size; without one, the loaded thumbnail's size and then the full
// picture's, so nothing reads a picture's size before it has loaded. Takes no clicks: they reach
// the overlay's click catcher below.
Item {
    id: root

    required property HistoryViewModel model
    required property var item

    // The pictures come with their corners cut to this radius (PictureCorners), as no shader
    // clips them on the software scene graph; on a narrow frame they take less
    // (frameRadius), and so do the shadows and the ring around them.
    readonly property real cornerRadius: 22
    // 41 points off each side, 23 off the top and 75 off the bottom.
    readonly property size box: Qt.size(width - 82, height - 98)
    readonly property size pictureSize: model.overlayPictureSize(item, box,
        full.isShown ? Qt.size(full.implicitWidth, full.implicitHeight) : Qt.size(0, 0),
        thumbnail.isShown ? Qt.size(thumbnail.implicitWidth, thumbnail.implicitHeight)
            : Qt.size(0, 0))
    readonly property real frameRadius: model.overlayCornerRadius(cornerRadius, pictureSize)

    Accessible.ignored: true

    CrownHalo {
        x: root.width * 0.5 - width / 2
        y: root.height * 0.46 - height / 2
        width: 640
        height: 640
        opacity: 0.9
    }

    Item {
        objectName: "pictureFrame"
        // Centred in the box, so a wide strip sits in the middle rather than under the top edge.
        x: (root.width - width) / 2
        y: 23 + (root.box.height - height) / 2
        width: root.pictureSize.width
        height: root.pictureSize.height

        ShapeShadow {
            anchors.fill: parent
            cornerRadius: root.frameRadius
            color: Qt.rgba(0, 0, 0, 0.7)
            radius: 45
            offsetY: 40
        }

        ShapeShadow {
            anchors.fill: parent
            cornerRadius: root.frameRadius
            color: Qt.rgba(0, 0, 0, 0.45)
            radius: 12
            offsetY: 10
        }

        PreviewPicture {
            id: thumbnail

            objectName: "thumbnail"
            source: root.model.overlayRoundedURL(root.model.previewThumbnailURL(root.item),
                root.item, root.box, root.cornerRadius)
            // Stretched from a few pixels, its soft rounded corners would show around the full
            // picture's sharp ones: it goes once the full picture covers it.
            visible: isShown && full.opacity < 1
        }

        PreviewPicture {
            id: full

            objectName: "fullPicture"
            // A hidden panel keeps no full picture: it loads again at the next showing.
            source: root.model.isShown ? root.model.overlayRoundedURL(
                root.model.fullImageURL(root.item), root.item, root.box, root.cornerRadius) : ""
            mipmap: true
            opacity: 0
            // The full picture fades in over the thumbnail once decoded, and leaves at once when
            // the item changes.
            onIsShownChanged: {
                fadeIn.stop();
                if (isShown)
                    fadeIn.start();
                else
                    opacity = 0;
            }

            NumberAnimation {
                id: fadeIn

                target: full
                property: "opacity"
                from: 0
                to: 1
                duration: 120
                easing.type: Easing.OutQuad
            }
        }

        ShapeStroke {
            anchors.fill: parent
            anchors.margins: -1
            cornerRadius: root.frameRadius + 1
            color: Qt.rgba(1, 1, 1, 0.12)
        }
    }
}
