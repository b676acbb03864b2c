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
// item, its files, the card's fileState and the model.
Glass {
    id: root

    required property HistoryViewModel model
    required property var item
    required property int kind
    required property int fileState
    required property bool showsFacts
    required property var facts

    readonly property string query: model.query
    // Which preview the item shows; empty for none.
    readonly property string preview: item !== undefined ? model.previewOf(item) : ""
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
    // What the link, rich and file previews read of their items, ready before a preview is made.
    readonly property var linkValues: valuesOf(linkShown.item)
    readonly property var richValues: valuesOf(richShown.item)
    readonly property var fileFiles: filesOf(fileShown.item)
    readonly property var filesFiles: filesOf(filesShown.item)

    function valuesOf(shown: var): var {
        return shown !== undefined ? model.itemValues(shown) : undefined;
    }

    // Asked again when the file check answers, which tells the folders among the files.
    function filesOf(shown: var): var {
        return shown !== undefined && root.fileState !== undefined ? model.checkedItemFiles(shown)
            : [];
    }

    // The name of the first file's folder, empty when the path names none.
    function folderOf(files: var): string {
        const parts = files.length > 0 ? files[0].path.split("/") : [];
        return parts.length > 2 ? parts[parts.length - 2] : "";
    }

    // The preview of the new item's kind takes it; the others keep theirs. The preview is asked
    // of the item itself: the kind and preview properties may still be the old item's here.
    function showToPreview() {
        if (item === undefined)
            return;
        const shown = shownByPreview[model.previewOf(item)];
        if (shown === undefined)
            return;
        shown.item = item;
        fitPreview(shown);
        shown.made = true;
    }

    // The preview showing takes the area's size; the hidden ones keep theirs, so that the area
    // changing for another kind lays none of them out again.
    function fitPreview(shown: var) {
        if (shown === undefined)
            return;
        shown.width = area.width;
        shown.height = area.height;
    }

    onItemChanged: showToPreview()
    Component.onCompleted: showToPreview()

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
        // kept: while other kinds show it is hidden and rests on the last item of its kind, with
        // no query, so that a selection of another kind neither makes it anew nor has it follow
        // an item it does not show (nor load that item's pictures again when it comes back).
        Item {
            id: area

            objectName: "preview"
            Layout.fillWidth: true
            Layout.fillHeight: true
            onWidthChanged: root.fitPreview(root.shownByPreview[root.preview])
            onHeightChanged: root.fitPreview(root.shownByPreview[root.preview])

            Repeater {
                model: textShown.made ? 1 : 0

                delegate: TextPreview {
                    visible: root.preview === "text"
                    width: textShown.width
                    height: textShown.height
                    model: root.model
                    paragraphs: root.model.itemParagraphs(textShown.item, 4000)
                    query: root.preview === "text" ? root.query : ""
                }
            }

            Repeater {
                model: linkShown.made ? 1 : 0

                delegate: LinkPreview {
                    visible: root.preview === "link"
                    width: linkShown.width
                    height: linkShown.height
                    model: root.model
                    host: root.linkValues.linkHost
                    path: root.linkValues.linkRest
                    full: root.linkValues.text.trim()
                    query: root.preview === "link" ? root.query : ""
                }
            }

            Repeater {
                model: commandShown.made ? 1 : 0

                delegate: CommandPreview {
                    visible: root.preview === "command"
                    width: commandShown.width
                    height: commandShown.height
                    model: root.model
                    lines: root.model.itemCommandLines(commandShown.item, 60)
                    query: root.preview === "command" ? root.query : ""
                }
            }

            Repeater {
                model: colorShown.made ? 1 : 0

                delegate: ColorPreview {
                    visible: root.preview === "color"
                    width: colorShown.width
                    height: colorShown.height
                    color: root.model.copiedColor(colorShown.item)
                }
            }

            Repeater {
                model: richShown.made ? 1 : 0

                delegate: RichPreview {
                    visible: root.preview === "rich"
                    width: richShown.width
                    height: richShown.height
                    model: root.model
                    values: root.richValues
                    query: root.preview === "rich" ? root.query : ""
                }
            }

            Repeater {
                model: imageShown.made ? 1 : 0

                delegate: ImageCardPreview {
                    objectName: "imageCardPreview"
                    visible: root.preview === "image"
                    width: imageShown.width
                    height: imageShown.height
                    model: root.model
                    item: imageShown.item
                }
            }

            Repeater {
                model: fileShown.made ? 1 : 0

                delegate: FilePreview {
                    objectName: "filePreview"
                    visible: root.preview === "file"
                    width: fileShown.width
                    height: fileShown.height
                    model: root.model
                    file: root.fileFiles[0]
                    folder: root.folderOf(root.fileFiles)
                    fileState: root.preview === "file" ? root.fileState : FileCheck.Unknown
                }
            }

            Repeater {
                model: filesShown.made ? 1 : 0

                delegate: FileListPreview {
                    objectName: "fileListPreview"
                    visible: root.preview === "files"
                    width: filesShown.width
                    height: filesShown.height
                    model: root.model
                    files: root.filesFiles
                    folder: root.folderOf(root.filesFiles)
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

    // What one kind's preview shows: made once the kind first shows, then the item of the kind
    // last selected, at the size of the area when it last showed.
    component PreviewShown: QtObject {
        property bool made: false
        property var item
        property real width: 0
        property real height: 0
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
