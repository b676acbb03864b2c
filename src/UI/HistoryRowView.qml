pragma ComponentBehavior: Bound

import Sorrelwick
import Sorrelwick.Umbra
import QtQuick

// The content of one history row: the leading visual (thumbnail, colour swatch or kind glyph),
// the title with the search matches marked over the secondary line, and the age with the pin
// marker. The values come from the history list's row roles; selection only changes colours.
Item {
    id: root

    required property var titleRuns
    required property font titleFont
    required property string meta
    required property string glyph
    required property var swatch
    required property string age
    required property bool isPinned
    required property bool isMissing
    required property url thumbnail
    property bool isSelected: false
    property string query
    property bool showsPin: true

    readonly property color titleColor: isMissing ? UmbraPalette.secondary
        : isSelected ? UmbraPalette.heading : UmbraPalette.body

    implicitWidth: 342
    implicitHeight: 52

    Row {
        anchors.fill: parent
        leftPadding: 11
        rightPadding: 11
        spacing: 12

        RowLeading {
            anchors.verticalCenter: parent.verticalCenter
        }

        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - parent.leftPadding - parent.rightPadding - 32
                - trailing.width - 2 * parent.spacing
            spacing: 2

            HighlightedTitle {
                objectName: "title"
                width: parent.width
                runs: root.titleRuns
                query: root.query
                font: root.titleFont
                color: root.titleColor
                mutedColor: UmbraPalette.muted
            }

            Text {
                objectName: "meta"
                width: parent.width
                text: root.meta
                font: Brand.font(12, Font.Normal)
                color: UmbraPalette.muted
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }

        Column {
            id: trailing

            height: parent.height
            topPadding: 10
            spacing: 5

            Text {
                objectName: "age"
                anchors.right: parent.right
                text: root.age
                font: TextStyle.font(TextStyle.Numeric)
                color: UmbraPalette.muted
            }

            ListGlyph {
                objectName: "pin"
                anchors.right: parent.right
                visible: root.showsPin && root.isPinned
                name: "pin"
                size: 12
                weight: 2
                color: UmbraPalette.secondary
                Accessible.name: "Pinned"
            }
        }
    }

    // The thumbnail of an image item, else a colour copy's swatch, else the kind glyph, centred
    // in 32 by 32. A thumbnail still loading leaves the box empty; one that fails shows the
    // glyph.
    component RowLeading: Item {
        readonly property bool showsThumbnail: String(root.thumbnail) !== ""
            && picture.status !== Image.Error

        width: 32
        height: 32

        Image {
            id: picture

            objectName: "thumbnail"
            anchors.fill: parent
            visible: parent.showsThumbnail
            source: root.thumbnail
            asynchronous: true
            fillMode: Image.PreserveAspectCrop
            verticalAlignment: Image.AlignTop
            smooth: true
            mipmap: true
            clip: true
        }

        ShapeStroke {
            anchors.fill: parent
            visible: picture.visible && picture.status === Image.Ready
            cornerRadius: 8
            color: Qt.rgba(1, 1, 1, 0.1)
        }

        ColorSwatch {
            objectName: "swatch"
            anchors.centerIn: parent
            visible: !parent.showsThumbnail && root.swatch !== undefined
            fill: root.swatch === undefined ? "transparent" : root.swatch
            size: 22
            glows: true
        }

        ListGlyph {
            objectName: "glyph"
            anchors.centerIn: parent
            visible: !parent.showsThumbnail && root.swatch === undefined
            name: root.glyph
            size: 16
            weight: 2
            color: root.isSelected ? UmbraPalette.secondary : UmbraPalette.muted
        }
    }
}
