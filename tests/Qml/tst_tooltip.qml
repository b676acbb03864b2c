pragma ComponentBehavior: Bound

import Sorrelwick.Umbra
import QtQuick
import QtTest

// The kit's tooltip over a button: when it shows, and what hides it again.
TestCase {
    id: testCase

    name: "ToolTip"
    width: 400
    height: 300
    visible: true
    when: windowShown

    Component {
        id: describedButton

        UmbraButton {
            x: 40
            y: 40
            text: "Clear history…"
            kind: UmbraButtonStyle.Quiet
            size: UmbraButtonStyle.Small

            readonly property UmbraToolTip tip: UmbraToolTip {
                objectName: "tip"
                delay: 0
                text: "Clear the clipboard history"
            }
        }
    }

    // A dialog's scrim: it takes every click over the whole window.
    Component {
        id: scrim

        Rectangle {
            anchors.fill: parent
            color: "#80000000"

            MouseArea {
                anchors.fill: parent
            }
        }
    }

    // A drawing over the button that takes no input, such as a fade.
    Component {
        id: drawing

        Rectangle {
            anchors.fill: parent
            color: "#20000000"
        }
    }

    // A button that shows its tooltip, the pointer resting on it.
    function shownTip() {
        const button = createTemporaryObject(describedButton, testCase)
        mouseMove(testCase, 0, 0)
        mouseMove(button, button.width / 2, button.height / 2)
        tryVerify(() => button.tip.opened)
        return button
    }

    function test_showsDarkBelowItsOwner() {
        const button = shownTip()
        const text = button.tip.contentItem
        compare(text.text, "Clear the clipboard history")
        compare(text.color, UmbraPalette.body)
        verify(button.tip.background instanceof Glass)
        const top = button.tip.background.mapToItem(testCase, 0, 0).y
        verify(top >= button.y + button.height, "below the button")
    }

    // Beside: on the owner's leading side, level with it, so a control just below stays clear.
    function test_besideItsOwner() {
        const button = createTemporaryObject(describedButton, testCase, { x: 300 })
        button.tip.beside = true
        mouseMove(testCase, 0, 0)
        mouseMove(button, button.width / 2, button.height / 2)
        tryVerify(() => button.tip.opened)
        const tip = button.tip.background.mapToItem(testCase, 0, 0)
        verify(tip.x + button.tip.background.width <= button.x, "left of the button")
        verify(tip.y < button.y + button.height, "not below the button")
        verify(tip.y + button.tip.background.height > button.y, "not above the button")
    }

    function test_leavesWithThePointer() {
        const button = shownTip()
        mouseMove(testCase, 5, testCase.height - 5)
        tryVerify(() => !button.tip.visible)
    }

    function test_hidesWithItsOwner() {
        const button = shownTip()
        button.visible = false
        tryVerify(() => !button.tip.visible)
    }

    function test_whatOpensOverTheOwner_data() {
        return [
            { tag: "a scrim that takes clicks", cover: scrim, hides: true },
            { tag: "a drawing that takes none", cover: drawing, hides: false },
        ]
    }

    // Something opening over the owner leaves the owner hovered, as no pointer moved; a scrim
    // takes the tooltip away until the pointer leaves the owner and comes back to it.
    function test_whatOpensOverTheOwner(data) {
        const button = shownTip()
        const cover = createTemporaryObject(data.cover, testCase)
        verify(button.hovered)
        if (!data.hides) {
            waitForRendering(cover)
            verify(button.tip.visible)
            return
        }
        tryVerify(() => !button.tip.visible)
        cover.destroy()
        mouseMove(testCase, 5, testCase.height - 5)
        mouseMove(button, button.width / 2, button.height / 2)
        tryVerify(() => button.tip.opened)
    }
}
