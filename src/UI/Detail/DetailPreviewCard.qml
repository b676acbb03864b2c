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

    // What each kind's preview shows, by the names of preview.
    readonly property var shownByPreview: ({
            "text": textShown,
            "link": linkShown,
            "command": commandShown,
            "color": colorShown,
            "rich": richShown,
            "image": imageShown,
            "file": fileShown,
            "files": filesShown
        })

    // The name of the first file's folder, empty when the path names none.
    function folderOf(files: var): string {
        const parts = files.length > 0 ? files[0].path.split("/") : [];
        return parts.length > 2 ? parts[parts.length - 2] : "";
    }

    // The preview of the kind showing takes what changed of the selection; a new kind's preview
    // takes all of it. What changes before the kind does reaches the preview of the kind it
    // replaces, which no longer shows; each preview takes only what it can show, so it never
    // rests on no item, no colour or no file.
    function showToPreview(part: string) {
        const shown = shownByPreview[preview];
        if (shown === undefined || item === undefined)
            return;
        if (part === "" || part === "item") {
            shown.item = item;
            const color = shown === colorShown ? model.copiedColor(item) : undefined;
            if (color !== undefined)
                shown.color = color;
        }
        if (part === "" || part === "values")
            shown.values = values;
        if ((part === "" || part === "files") && files.length > 0)
            shown.files = files;
        shown.made = true;
    }

    onPreviewChanged: showToPreview("")
    onItemChanged: showToPreview("item")
    onValuesChanged: showToPreview("values")
    onFilesChanged: showToPreview("files")
    Component.onCompleted: showToPreview("")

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
        // with bound components. Each preview is made the first time its kind shows and then
        // kept: while other kinds show it is hidden and rests on the selection it last showed,
        // with no query, so that a selection of another kind neither makes it anew nor has it
        // follow an item it does not show.
        Item {
            id: area

            objectName: "preview"
            Layout.fillWidth: true
            Layout.fillHeight: true

            Repeater {
                model: textShown.made ? 1 : 0

                delegate: TextPreview {
                    visible: root.preview === "text"
                    width: area.width
                    height: area.height
                    model: root.model
                    paragraphs: textShown.item !== undefined
                        ? root.model.itemParagraphs(textShown.item, 4000) : []
                    query: root.preview === "text" ? root.query : ""
                }
            }

            Repeater {
                model: linkShown.made ? 1 : 0

                delegate: LinkPreview {
                    visible: root.preview === "link"
                    width: area.width
                    height: area.height
                    model: root.model
                    host: linkShown.values.linkHost
                    path: linkShown.values.linkRest
                    full: linkShown.values.text.trim()
                    query: root.preview === "link" ? root.query : ""
                }
            }

            Repeater {
                model: commandShown.made ? 1 : 0

                delegate: CommandPreview {
                    visible: root.preview === "command"
                    width: area.width
                    height: area.height
                    model: root.model
                    lines: commandShown.item !== undefined
                        ? root.model.itemCommandLines(commandShown.item, 60) : []
                    query: root.preview === "command" ? root.query : ""
                }
            }

            Repeater {
                model: colorShown.made ? 1 : 0

                delegate: ColorPreview {
                    visible: root.preview === "color"
                    width: area.width
                    height: area.height
                    color: colorShown.color
                }
            }

            Repeater {
                model: richShown.made ? 1 : 0

                delegate: RichPreview {
                    visible: root.preview === "rich"
                    width: area.width
                    height: area.height
                    model: root.model
                    values: richShown.values
                    query: root.preview === "rich" ? root.query : ""
                }
            }

            Repeater {
                model: imageShown.made ? 1 : 0

                delegate: ImageCardPreview {
                    objectName: "imageCardPreview"
                    visible: root.preview === "image"
                    width: area.width
                    height: area.height
                    model: root.model
                    item: imageShown.item
                }
            }

            Repeater {
                model: fileShown.made ? 1 : 0

                delegate: FilePreview {
                    objectName: "filePreview"
                    visible: root.preview === "file"
                    width: area.width
                    height: area.height
                    model: root.model
                    file: fileShown.files[0]
                    folder: root.folderOf(fileShown.files)
                    fileState: root.preview === "file" ? root.fileState : FileCheck.Unknown
                }
            }

            Repeater {
                model: filesShown.made ? 1 : 0

                delegate: FileListPreview {
                    objectName: "fileListPreview"
                    visible: root.preview === "files"
                    width: area.width
                    height: area.height
                    model: root.model
                    files: filesShown.files
                    folder: root.folderOf(filesShown.files)
                    fileState: root.preview === "files" ? root.fileState : FileCheck.Unknown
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

    // What one kind's preview shows: made once the kind first shows, then the selection it last
    // showed.
    component PreviewShown: QtObject {
        property bool made: false
        property var item
        property var values
        property var files: []
        property var color
    }

    PreviewShown {
        id: textShown
    }

    PreviewShown {
        id: linkShown
    }

    PreviewShown {
        id: commandShown
    }

    PreviewShown {
        id: colorShown
    }

    PreviewShown {
        id: richShown
    }

    PreviewShown {
        id: imageShown
    }

    PreviewShown {
        id: fileShown
    }

    PreviewShown {
        id: filesShown
    }
}
