pragma ComponentBehavior: Bound

import Sorrelwick
import Sorrelwick.Umbra
import QtQuick
import QtQuick.Layouts

// The glass card previewing the selected copy: the preview of its kind at the top, taking all the
// height the facts leave, and unless told not to the facts beneath it. Paddings and the gap above
// the facts depend on the kind.
//
// The image, file and file-list kinds fill the preview area with their previews, which read the
// card's item, files, fileState and model.
Glass {
    id: root

    required property HistoryViewModel model
    required property var item
    // What the previews read of the item.
    required property var values
    required property int kind
    required property var files
    required property int fileState
    required property bool showsFacts
    required property var facts

    readonly property string query: model.query
    // The name of the first file's folder, empty when the path names none.
    readonly property string folder: {
        const parts = files.length > 0 ? files[0].path.split("/") : [];
        return parts.length > 2 ? parts[parts.length - 2] : "";
    }
    // Which preview the kind shows; empty for none (a file item without files, a colour item
    // whose text no longer reads as a colour).
    readonly property string preview: {
        switch (kind) {
        case DetailKind.Text:
            return "text"
        case DetailKind.Link:
            return values.hasLinkParts ? "link" : "text"
        case DetailKind.Image:
            return "image"
        case DetailKind.File:
            return files.length > 0 ? "file" : ""
        case DetailKind.Files:
            return "files"
        case DetailKind.Command:
            return "command"
        case DetailKind.Color:
            return model.copiedColor(item) !== undefined ? "color" : ""
        case DetailKind.Rich:
            return "rich"
        }
        return ""
    }
    // A link without link parts shows as text, and is padded as text.
    readonly property real topPadding: preview === "text" || preview === "rich" ? 21
        : preview === "link" ? 23
        : kind === DetailKind.Command ? 19 : 17
    readonly property real sidePadding: kind === DetailKind.Command ? 19 : 23
    readonly property real factsGap: kind === DetailKind.Text || kind === DetailKind.Link
        || kind === DetailKind.Command || kind === DetailKind.Rich ? 16 : 14

    objectName: "previewCard"
    level: GlassLevel.Base
    radius: 18
    tone: GlassTone.Plain
    shadow: true

    ColumnLayout {
        anchors {
            fill: parent
            topMargin: root.topPadding
            bottomMargin: 19
            leftMargin: root.sidePadding
            rightMargin: root.sidePadding
        }
        spacing: 0

        // One Repeater of 0 or 1 item per preview: Qt 6.4's Loader refuses components of a file
        // with bound components.
        Item {
            id: area

            objectName: "preview"
            Layout.fillWidth: true
            Layout.fillHeight: true

            Repeater {
                model: root.preview === "text" ? 1 : 0

                delegate: TextPreview {
                    width: area.width
                    height: area.height
                    model: root.model
                    paragraphs: root.item !== undefined
                        ? root.model.itemParagraphs(root.item, 4000) : []
                    query: root.query
                }
            }

            Repeater {
                model: root.preview === "link" ? 1 : 0

                delegate: LinkPreview {
                    width: area.width
                    height: area.height
                    model: root.model
                    host: root.values.linkHost
                    path: root.values.linkRest
                    full: root.values.text.trim()
                    query: root.query
                }
            }

            Repeater {
                model: root.preview === "command" ? 1 : 0

                delegate: CommandPreview {
                    width: area.width
                    height: area.height
                    model: root.model
                    lines: root.item !== undefined
                        ? root.model.itemCommandLines(root.item, 60) : []
                    query: root.query
                }
            }

            Repeater {
                model: root.preview === "color" ? 1 : 0

                delegate: ColorPreview {
                    width: area.width
                    height: area.height
                    color: root.model.copiedColor(root.item)
                }
            }

            Repeater {
                model: root.preview === "rich" ? 1 : 0

                delegate: RichPreview {
                    width: area.width
                    height: area.height
                    model: root.model
                    values: root.values
                    query: root.query
                }
            }

            Repeater {
                model: root.preview === "image" ? 1 : 0

                delegate: ImageCardPreview {
                    objectName: "imageCardPreview"
                    width: area.width
                    height: area.height
                    model: root.model
                    item: root.item
                }
            }

            Repeater {
                model: root.preview === "file" ? 1 : 0

                delegate: FilePreview {
                    objectName: "filePreview"
                    width: area.width
                    height: area.height
                    model: root.model
                    file: root.files[0]
                    folder: root.folder
                    fileState: root.fileState
                }
            }

            Repeater {
                model: root.preview === "files" ? 1 : 0

                delegate: FileListPreview {
                    objectName: "fileListPreview"
                    width: area.width
                    height: area.height
                    model: root.model
                    files: root.files
                    folder: root.folder
                    fileState: root.fileState
                }
            }
        }

        DetailFactsList {
            Layout.fillWidth: true
            Layout.topMargin: root.factsGap
            visible: root.showsFacts
            facts: root.facts
        }
    }
}
