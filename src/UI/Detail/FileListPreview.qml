pragma ComponentBehavior: Bound

import Sorrelwick
import Sorrelwick.Umbra
import QtQuick

// The preview of a file item that holds several files: where they were copied from, then one
// row per file with its name and kind (a folder with the folder symbol), for the files it is
// given (the model's checkedItemFiles, the first 80 of a long list). fileState is the item's
// FileCheck state and covers every row; folder the name of the first file's folder, empty when
// unknown.
// Shows its content from the top; what does not fit is clipped and faded.
OverflowFade {
    id: root

    required property HistoryViewModel model
    required property var files
    required property string folder
    required property int fileState

    readonly property bool isMissing: fileState === FileCheck.Missing

    Column {
        width: root.width
        spacing: 0

        FileStatus {
            line: root.model.fileStatusLine(root.folder, root.fileState, false)
            bottomPadding: 8
        }

        Repeater {
            model: root.files

            delegate: Column {
                id: entry

                required property var modelData
                required property int index

                width: root.width

                GlassRule {
                    width: parent.width
                    visible: entry.index > 0
                    leading: 26
                    color: UmbraPalette.rule
                }

                FileRow {
                    width: parent.width
                    file: entry.modelData
                }
            }
        }
    }

    component FileRow: Item {
        id: row

        required property var file

        objectName: "fileRow"
        height: 40

        SymbolIcon {
            id: icon

            anchors.verticalCenter: parent.verticalCenter
            width: 16
            height: 16
            symbol: row.file.isFolder ? "folder" : "doc"
            color: UmbraPalette.muted
        }

        Text {
            objectName: "rowName"
            anchors {
                verticalCenter: parent.verticalCenter
                left: icon.right
                leftMargin: 10
                right: kind.visible ? kind.left : parent.right
                rightMargin: kind.visible ? 12 : 0
            }
            text: row.file.name
            elide: Text.ElideMiddle
            maximumLineCount: 1
            font: Brand.font(14, Font.Medium)
            color: root.isMissing ? UmbraPalette.muted : UmbraPalette.body

            Rectangle {
                objectName: "strikeThrough"
                visible: root.isMissing
                anchors.verticalCenter: parent.verticalCenter
                anchors.verticalCenterOffset: 1
                width: Math.min(parent.contentWidth, parent.width)
                height: 1
                color: Qt.rgba(UmbraPalette.needsYou.r, UmbraPalette.needsYou.g, UmbraPalette.needsYou.b, 0.8)
            }
        }

        Text {
            id: kind

            objectName: "rowKind"
            anchors.verticalCenter: parent.verticalCenter
            anchors.right: parent.right
            visible: text !== ""
            text: row.file.kindDescription
            font: Brand.font(12, Font.Normal)
            color: UmbraPalette.muted
        }
    }
}
