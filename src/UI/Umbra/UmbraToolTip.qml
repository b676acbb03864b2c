pragma ComponentBehavior: Bound

import Sorrelwick.Umbra
import QtQuick
import QtQuick.Templates as T

// The kit's one tooltip: a short line on dark glass just below (or beside) the control it
// describes, after the pointer has rested on the control for the press-and-hold interval.
// Declared inside its owner, the control, it follows the owner's hovered; an owner without one
// (or that hovers through a handler) binds hovered itself. It hides when the owner is hidden,
// when its window is, and when something opens over the owner, such as a dialog's scrim; once
// covered it waits for the pointer to leave the owner and come back.
T.ToolTip {
    id: root

    // The control described; the item the tooltip is declared in.
    property Item owner: parent
    // The owner is any control; its hovered is looked up as it runs.
    property bool hovered: owner !== null && owner.hovered === true // qmllint disable type
    // Set when something opened over the owner while it was hovered.
    property bool covered: false
    // Beside the owner on its leading side, at its height, rather than below it: for an owner
    // with another control just below it, which the tooltip would cover.
    property bool beside: false

    visible: hovered && text !== "" && owner.visible
        && owner.Window.visibility !== Window.Hidden && !covered
    // Qt 6.4's qmllint types Qt.styleHints as a plain QObject.
    delay: Qt.styleHints.mousePressAndHoldInterval // qmllint disable type
    // Below the owner, centred on it, as far as the window allows; or beside it.
    x: beside ? -width - 6 : Math.round((owner ? owner.width - width : 0) / 2)
    y: beside ? Math.round((owner ? owner.height - height : 0) / 2) : owner ? owner.height + 6 : 0
    margins: 6
    leftPadding: 9
    rightPadding: 9
    topPadding: 5
    bottomPadding: 5
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutsideParent
    implicitWidth: Math.min(implicitContentWidth + leftPadding + rightPadding, 320)
    implicitHeight: implicitContentHeight + topPadding + bottomPadding

    onHoveredChanged: {
        if (!hovered)
            covered = false;
    }

    contentItem: Text {
        objectName: "toolTipText"
        text: root.text
        font: TextStyle.font(TextStyle.Numeric)
        color: UmbraPalette.body
        wrapMode: Text.Wrap
    }

    background: Glass {
        level: GlassLevel.High
        radius: 8
        tone: GlassTone.Plain
        shadow: true
    }

    // Each frame while shown: a scrim or dialog that opened over the owner takes it away.
    Connections {
        target: root.opened ? root.owner.Window.window : null

        function onAfterAnimating() {
            if (UmbraToolTipCover.isCovered(root.owner, root.background.parent))
                root.covered = true;
        }
    }
}
