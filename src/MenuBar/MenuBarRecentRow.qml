pragma ComponentBehavior: Bound

import Sorrelwick
import Sorrelwick.Umbra
import Sorrelwick.MenuBar
import QtQuick

// One recent copy in the tray panel: its picture (the thumbnail of an image, else a colour
// copy's swatch, else its kind's glyph), its title on one line and its age, which never gives way
// to the title. Only draws: the list around it makes it a target. Highlighted, the row gains a
// faint white fill and its title brightens; nothing moves.
Item {
    id: root

    required property var titleRuns
    required property font titleFont
    required property string glyph
    required property var swatch
    required property string age
    required property bool isMissing
    required property url thumbnail
    property bool isHighlighted: false

    readonly property color primary: isHighlighted ? UmbraPalette.heading : UmbraPalette.body

    implicitHeight: MenuBarStyle.recentRowHeight

    ShapeFill {
        objectName: "rowFill"
        anchors.fill: parent
        cornerRadius: MenuBarStyle.recentRowRadius
        color: root.isHighlighted ? MenuBarStyle.rowHighlight : "transparent"
    }

    RowPicture {
        id: picture

        anchors.left: parent.left
        anchors.leftMargin: MenuBarStyle.rowPadding
        anchors.verticalCenter: parent.verticalCenter
    }

    HighlightedTitle {
        objectName: "title"
        anchors.left: picture.right
        anchors.leftMargin: MenuBarStyle.recentRowSpacing
        anchors.right: ageLabel.left
        anchors.rightMargin: MenuBarStyle.recentRowSpacing
        anchors.verticalCenter: parent.verticalCenter
        runs: root.titleRuns
        font: root.titleFont
        color: root.isMissing && !root.isHighlighted ? UmbraPalette.secondary : root.primary
        mutedColor: UmbraPalette.muted
    }

    Text {
        id: ageLabel

        objectName: "age"
        anchors.right: parent.right
        anchors.rightMargin: MenuBarStyle.rowPadding
        anchors.verticalCenter: parent.verticalCenter
        text: root.age
        font: MenuBarStyle.ageFont
        color: UmbraPalette.muted
    }

    // The thumbnail once it has loaded, cut square under a rounded ring (Qt Quick has no rounded
    // clip without shader effects); until then and when it fails, the swatch or the glyph.
    component RowPicture: Item {
        readonly property bool showsThumbnail: thumbnailImage.status === Image.Ready

        width: MenuBarStyle.pictureSide
        height: MenuBarStyle.pictureSide

        Image {
            id: thumbnailImage

            objectName: "thumbnail"
            anchors.centerIn: parent
            width: MenuBarStyle.thumbnailSide
            height: MenuBarStyle.thumbnailSide
            visible: parent.showsThumbnail
            source: root.thumbnail
            asynchronous: true
            // The thumbnail cache keeps the decoded pictures already.
            cache: false
            fillMode: Image.PreserveAspectCrop
            verticalAlignment: Image.AlignTop
            smooth: true
            mipmap: true
            clip: true
        }

        ShapeStroke {
            anchors.fill: parent
            visible: parent.showsThumbnail
            cornerRadius: MenuBarStyle.thumbnailRingRadius
            color: MenuBarStyle.thumbnailRing
        }

        ColorSwatch {
            objectName: "swatch"
            anchors.centerIn: parent
            visible: !parent.showsThumbnail && root.swatch !== undefined
            fill: root.swatch === undefined ? "transparent" : root.swatch
            size: MenuBarStyle.swatchSize
            glows: false
        }

        ListGlyph {
            objectName: "glyph"
            anchors.centerIn: parent
            visible: !parent.showsThumbnail && root.swatch === undefined
            name: root.glyph
            size: MenuBarStyle.glyphSize
            weight: 2
            color: UmbraPalette.muted
        }
    }
}
