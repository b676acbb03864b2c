pragma ComponentBehavior: Bound

import Sorrelwick.Umbra
import QtQuick
import Sorrelwick
import Sorrelwick.Updates

// The release notes of an offered update inside the update window's glass card: read-only,
// selectable rich text, transparent over the card, scrolling that stops at the ends. The page is
// handed to the text only when it differs from the one shown, so a redraw of the window neither
// reloads nor scrolls the notes; new notes replace them.
Flickable {
    id: root

    required property ReleaseNotes notes
    // The HTML fragment from the update feed.
    required property string html
    // The page last handed to the text.
    property string loaded

    function load() {
        const page = root.notes.pageFor(root.html);
        if (page === root.loaded)
            return;
        root.loaded = page;
        text.text = page;
    }

    clip: true
    contentWidth: width
    contentHeight: text.height
    flickableDirection: Flickable.VerticalFlick
    boundsBehavior: Flickable.StopAtBounds

    // Required properties arrive one at a time while the view is made: the first page loads once
    // it is complete, new notes from then on.
    Component.onCompleted: {
        root.load();
        root.htmlChanged.connect(root.load);
    }

    TextEdit {
        id: text

        width: root.width
        topPadding: 20
        leftPadding: 22
        rightPadding: 22
        bottomPadding: 52
        readOnly: true
        selectByMouse: true
        textFormat: TextEdit.RichText
        wrapMode: TextEdit.Wrap
        color: UmbraPalette.secondary
        font: Brand.font(14, Font.Normal)

        onLinkActivated: link => root.notes.openLink(link)

        HoverHandler {
            cursorShape: text.hoveredLink ? Qt.PointingHandCursor : Qt.IBeamCursor
        }
    }
}
