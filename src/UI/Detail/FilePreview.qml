pragma ComponentBehavior: Bound

import Sorrelwick
import Sorrelwick.Umbra
import QtQuick

// The preview of a file item that holds one file: the drawn page with the file's extension (or a
// folder's glyph), its name, whether it is still there and, when it has gone, why Sorrelwick
// cannot bring it back, centred over a glow slightly above the middle. fileState is the item's FileCheck state; folder
// the name of the folder it was copied from, empty when unknown.
Item {
    id: root

    required property HistoryViewModel model
    required property var file
    required property string folder
    required property int fileState

    readonly property bool isMissing: fileState === FileCheck.Missing

    Accessible.role: Accessible.Grouping
    Accessible.name: [name.text, status.line.text].concat(isMissing ? [explanation.text] : [])
        .join(", ")

    Item {
        objectName: "halo"
        x: root.width / 2 - width / 2
        y: root.height * 0.42 - height / 2
        width: 360
        height: 360

        CrownHalo {
            anchors.fill: parent
            visible: !root.isMissing
            opacity: 0.7
        }

        RadialWash {
            anchors.fill: parent
            visible: root.isMissing
            color: Qt.rgba(UmbraPalette.needsYou.r, UmbraPalette.needsYou.g, UmbraPalette.needsYou.b, 0.12)
        }
    }

    Column {
        anchors.centerIn: parent
        width: Math.min(implicitWidth, root.width)
        spacing: 0

        PageSilhouette {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: !root.file.isFolder
            label: root.file.extensionLabel
            isMissing: root.isMissing
        }

        // A folder is drawn as one, in the page's place.
        SymbolIcon {
            objectName: "folderGlyph"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.file.isFolder
            width: 104
            height: 104
            symbol: "folder"
            color: UmbraPalette.secondary
        }

        Item {
            width: 1
            height: 18
        }

        Text {
            id: name

            objectName: "fileName"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(implicitWidth, root.width)
            horizontalAlignment: Text.AlignHCenter
            text: root.file.name
            elide: Text.ElideMiddle
            maximumLineCount: 1
            font: Brand.trackedFont(17, Font.DemiBold, -0.34)
            color: root.isMissing ? UmbraPalette.muted : UmbraPalette.heading
            Accessible.ignored: true

            Rectangle {
                objectName: "strikeThrough"
                visible: root.isMissing
                anchors.verticalCenter: parent.verticalCenter
                anchors.verticalCenterOffset: 1
                x: (parent.width - parent.contentWidth) / 2
                width: parent.contentWidth
                height: 1
                color: Qt.rgba(UmbraPalette.needsYou.r, UmbraPalette.needsYou.g, UmbraPalette.needsYou.b, 0.8)
            }
        }

        Item {
            width: 1
            height: 6
        }

        FileStatus {
            id: status

            anchors.horizontalCenter: parent.horizontalCenter
            line: root.model.fileStatusLine(root.folder, root.fileState, true)
            Accessible.ignored: true
        }

        Item {
            width: 1
            height: 4
            visible: root.isMissing
        }

        Text {
            id: explanation

            objectName: "explanation"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(300, root.width)
            visible: root.isMissing
            text: "It was moved, renamed, or deleted after you copied it. Sorrelwick kept the path, not the file."
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font: Brand.font(12.5, Font.Normal)
            lineHeightMode: Text.FixedHeight
            lineHeight: 18
            color: UmbraPalette.muted
            Accessible.ignored: true
        }
    }
}
