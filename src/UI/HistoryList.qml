pragma ComponentBehavior: Bound

import Sorrelwick
import Sorrelwick.Umbra
import QtQuick

// The scrolling history list: group headers and rows built lazily, each group on its own glass
// card, the selected row kept in view, and the bottom edge faded while more lies below. Clicks
// go to the model; one context menu serves every row.
Item {
    id: root

    required property HistoryViewModel model
    readonly property alias view: list
    readonly property bool hasMoreBelow: list.contentHeight - (list.contentY - list.originY)
        - list.height > 1
    readonly property string query: model.query
    readonly property bool showsPin: model.tab === HistoryTab.History

    // Whether the first display has placed the selection; the list has no height before it is
    // laid out.
    property bool placed: false

    function placeOnFirstDisplay() {
        if (placed || list.height <= 0)
            return;
        placed = true;
        scrollToSelection(false);
    }

    Connections {
        target: root.model

        function onSelectedIDChanged() {
            root.scrollToSelection(true);
        }

        function onOpenCountChanged() {
            root.scrollToSelection(false);
        }

        // The Menu key or Shift+F10: the menu opens on the row, which is scrolled into view.
        function onRowMenuRequested(id) {
            const index = root.model.entries.indexOf(id);
            if (index < 0)
                return;
            if (!list.itemAtIndex(index))
                list.positionViewAtIndex(index, ListView.Contain);
            const row = list.itemAtIndex(index);
            if (row)
                menu.openFor(row, true);
        }
    }

    NumberAnimation {
        id: scroll

        target: list
        property: "contentY"
        duration: 120
        easing.type: Easing.OutCubic
        onStopped: root.keepWithinEnd()
    }

    // The furthest the list scrolls: its end at the bottom edge, or its start for a short list.
    function lastContentY(): real {
        return Math.max(list.originY, list.originY + list.contentHeight - list.height);
    }

    // Rows deleted at the end of the list shorten it under a view scrolled to its end; the view
    // follows the new end rather than show a blank band below the last card. A drag or flick
    // past the end is left to the list's own bounds.
    function keepWithinEnd() {
        if (list.moving || scroll.running || list.contentY <= lastContentY())
            return;
        list.contentY = lastContentY();
    }

    // Animated: the selected row centred, in 0.12 s. Otherwise, at once: the row's point at 70 %
    // of its height on the point at 70 % of the visible height, which leaves a first row at the
    // top.
    function scrollToSelection(animated: bool) {
        const index = root.model.entries.indexOf(root.model.selectedID);
        if (index < 0)
            return;
        if (!list.itemAtIndex(index)) {
            list.positionViewAtIndex(index, ListView.Center);
            // Laid out now: the row is otherwise made only at the next layout, and left unplaced
            // the view stays where the estimated heights put it, short of the list's start with
            // the first group's header cut off at the top.
            list.forceLayout();
        }
        const row = list.itemAtIndex(index);
        if (!row)
            return;
        const anchor = animated ? 0.5 : 0.7;
        const target = Math.min(Math.max(row.y + anchor * (row.height - list.height),
            list.originY), lastContentY());
        scroll.stop();
        if (animated) {
            scroll.to = target;
            scroll.start();
        } else {
            list.contentY = target;
        }
    }

    ListView {
        id: list

        objectName: "historyList"
        anchors.fill: parent
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: root.model.entries
        delegate: entryDelegate
        // Rows scrolled or searched away are kept and given the roles of rows that arrive,
        // rather than made again at every keystroke.
        reuseItems: true
        // Only the rows in view are bound: a keystroke that changes every row would otherwise
        // also bind a buffer of rows below the view that nobody sees.
        cacheBuffer: 0
        Component.onCompleted: root.placeOnFirstDisplay()
        onHeightChanged: root.placeOnFirstDisplay()
        onContentHeightChanged: root.keepWithinEnd()
    }

    Component {
        id: entryDelegate

        Item {
            id: entry

            required property int index
            required property bool isHeader
            required property string title
            required property string detail
            required property bool isFirst
            required property string itemID
            required property bool isFirstInGroup
            required property bool isLastInGroup
            required property string previousID
            required property var item
            required property var titleRuns
            required property font titleFont
            required property string meta
            required property string glyph
            required property var swatch
            required property string age
            required property bool isPinned
            required property bool isMissing
            required property url thumbnail
            required property bool isImage
            required property string openLabel

            readonly property bool isSelected: !isHeader && itemID === root.model.selectedID

            width: ListView.view.width
            height: isHeader ? header.implicitHeight : row.implicitHeight
            z: isSelected ? 1 : 0

            GroupHeaderView {
                id: header

                visible: entry.isHeader
                title: entry.title
                detail: entry.detail
                isFirst: entry.isFirst
            }

            ListRowEntry {
                id: row

                width: parent.width
                visible: !entry.isHeader
                entry: entry
                isSelected: entry.isSelected
                showsRule: entry.itemID !== root.model.selectedID
                    && entry.previousID !== root.model.selectedID
                query: root.query
                showsPin: root.showsPin
                onClicked: root.model.activate(entry.item)
                onMenuRequested: menu.openFor(entry, false)
            }
        }
    }

    RowContextMenu {
        id: menu

        model: root.model
    }

    Rectangle {
        objectName: "bottomFade"
        anchors {
            left: parent.left
            right: parent.right
            bottom: parent.bottom
        }
        height: 64
        opacity: root.hasMoreBelow ? 1 : 0
        gradient: Gradient {
            GradientStop {
                position: 0
                color: Qt.rgba(13 / 255, 13 / 255, 13 / 255, 0)
            }
            GradientStop {
                position: 1
                color: Qt.rgba(13 / 255, 13 / 255, 13 / 255, 0.9)
            }
        }
    }

    // One group's title and, beside it, its detail.
    component GroupHeaderView: Row {
        property string title
        property string detail
        property bool isFirst

        leftPadding: 4
        rightPadding: 4
        topPadding: isFirst ? 0 : 16
        bottomPadding: 8
        spacing: 8
        Accessible.role: Accessible.Heading

        Text {
            text: parent.title
            height: Math.max(16, implicitHeight)
            verticalAlignment: Text.AlignVCenter
            font: Brand.font(13, Font.DemiBold)
            color: UmbraPalette.body
            maximumLineCount: 1
        }

        Text {
            visible: text !== ""
            text: parent.detail
            height: Math.max(16, implicitHeight)
            verticalAlignment: Text.AlignVCenter
            font: Brand.font(13, Font.Medium)
            color: UmbraPalette.muted
            maximumLineCount: 1
        }
    }
}
