pragma ComponentBehavior: Bound

import Sorrelwick.Umbra
import QtQuick
import QtQuick.Layouts
import QtTest

TestCase {
    id: testCase

    name: "Buttons"
    width: 600
    height: 400
    visible: true
    when: windowShown

    Component {
        id: textButton

        UmbraButton {
            text: "Paste"
        }
    }

    Component {
        id: iconButton

        GlassIconButton {
            symbol: "trash"
            label: "Delete"
        }
    }

    Component {
        id: buttonsInAColumn

        ColumnLayout {
            property alias full: full
            property alias ideal: ideal

            width: 300

            UmbraButton {
                id: full

                kind: UmbraButtonStyle.Primary
                fullWidth: true
                text: "Paste"
                key: "⏎"
            }

            UmbraButton {
                id: ideal

                kind: UmbraButtonStyle.Primary
                text: "Paste"
                key: "⏎"
            }
        }
    }

    Component {
        id: searchFieldAndControls

        Column {
            property alias field: field
            property alias button: button
            property alias icon: icon
            property alias toggle: toggle

            TextInput {
                id: field

                width: 200
                height: 24
                focus: true
            }

            UmbraButton {
                id: button

                text: "Clear"
            }

            GlassIconButton {
                id: icon

                symbol: "pin"
                label: "Pin"
            }

            UmbraSwitch {
                id: toggle
            }
        }
    }

    SignalSpy {
        id: clicks

        signalName: "clicked"
    }

    function cleanup() {
        clicks.clear()
        clicks.target = null
        fakeDesktop.reduceMotion = false
        mouseMove(testCase, testCase.width - 1, testCase.height - 1)
    }

    function test_disabledAccentButtonHasNoShadowAndStaysDimWhilePressed_data() {
        return [
            { tag: "primary", kind: UmbraButtonStyle.Primary },
            { tag: "destructive", kind: UmbraButtonStyle.Destructive },
        ]
    }

    function test_disabledAccentButtonHasNoShadowAndStaysDimWhilePressed(data) {
        const button = createTemporaryObject(textButton, testCase, { kind: data.kind })
        verify(findChild(button, "accentShadow").visible)
        button.enabled = false
        verify(!findChild(button, "accentShadow").visible)
        compare(button.opacity, 0.4)
        button.down = true
        compare(button.opacity, 0.4)
    }

    function test_pressedButtonDimsAndClicks() {
        const button = createTemporaryObject(textButton, testCase)
        clicks.target = button
        mousePress(button)
        compare(button.opacity, 0.8)
        mouseRelease(button)
        compare(button.opacity, 1)
        compare(clicks.count, 1)
    }

    function test_disabledButtonsIgnoreClicks_data() {
        return [
            { tag: "text button", component: textButton },
            { tag: "icon button", component: iconButton },
        ]
    }

    function test_disabledButtonsIgnoreClicks(data) {
        const button = createTemporaryObject(data.component, testCase, { enabled: false })
        clicks.target = button
        mouseClick(button)
        compare(clicks.count, 0)
        compare(button.opacity, 0.4)
    }

    function test_iconButtonDoesNotDimWhilePressed() {
        const button = createTemporaryObject(iconButton, testCase)
        mousePress(button)
        compare(button.opacity, 1)
        mouseRelease(button)
    }

    function test_fullWidthFillsTheColumnOtherwiseTitleCapAndPadding() {
        const column = createTemporaryObject(buttonsInAColumn, testCase)
        compare(column.full.width, 300)
        // The title, 10 of spacing and the cap; layouts round to whole pixels.
        const content = column.ideal.contentItem.implicitWidth
        verify(content > findChild(column.ideal, "title").implicitWidth + 10 + 20)
        fuzzyCompare(column.ideal.width, 18 + content + 10, 1)
        compare(column.ideal.height, 38)
    }

    function test_givenHeightReplacesTheSizesHeightButNotItsRadius() {
        const button = createTemporaryObject(textButton, testCase, {
            size: UmbraButtonStyle.Large, height: 34 })
        compare(button.height, 34)
        compare(findChild(button, "hoverFill").cornerRadius, 16)
    }

    function test_hoverFollowsThePointerOnlyWhileEnabled() {
        const button = createTemporaryObject(textButton, testCase, {
            kind: UmbraButtonStyle.Quiet, enabled: false })
        mouseMove(button, button.width / 2, button.height / 2)
        verify(!button.hovering)
        // Enabling does not by itself show the hover look; the next entry does.
        button.enabled = true
        mouseMove(button, button.width / 2 + 1, button.height / 2)
        verify(!button.hovering)
        mouseMove(testCase, testCase.width - 1, testCase.height - 1)
        mouseMove(button, button.width / 2, button.height / 2)
        verify(button.hovering)
        tryCompare(findChild(button, "title"), "color", UmbraPalette.body)
        tryCompare(findChild(button, "hoverFill"), "color", UmbraPalette.tile)
        mouseMove(testCase, testCase.width - 1, testCase.height - 1)
        verify(!button.hovering)
    }

    function test_cornersOutsideTheRoundedRectangleTakeNoClicks() {
        const button = createTemporaryObject(textButton, testCase, { size: UmbraButtonStyle.Large })
        clicks.target = button
        mouseClick(button, 1, 1)
        compare(clicks.count, 0)
        mouseClick(button, button.width / 2, 1)
        compare(clicks.count, 1)
    }

    function test_iconInk_data() {
        return [
            { tag: "plain", isOn: false, danger: false, hovering: false, ink: UmbraPalette.secondary, disc: false },
            { tag: "hovered", isOn: false, danger: false, hovering: true, ink: UmbraPalette.heading, disc: true },
            { tag: "on", isOn: true, danger: false, hovering: false, ink: UmbraPalette.heading, disc: true },
            { tag: "danger", isOn: false, danger: true, hovering: false, ink: UmbraPalette.secondary, disc: false },
            { tag: "danger, hovered", isOn: false, danger: true, hovering: true, ink: UmbraPalette.destructive, disc: true },
            { tag: "danger, on", isOn: true, danger: true, hovering: false, ink: UmbraPalette.heading, disc: true },
        ]
    }

    function test_iconInk(data) {
        const button = createTemporaryObject(iconButton, testCase, {
            isOn: data.isOn, danger: data.danger })
        if (data.hovering)
            mouseMove(button, button.width / 2, button.height / 2)
        compare(button.hovering, data.hovering)
        compare(button.ink, data.ink)
        tryCompare(findChild(button, "symbol"), "color", data.ink)
        tryCompare(findChild(button, "disc"), "color", data.disc ? UmbraPalette.tile
            : UmbraButtonStyle.tileFill(false))
        compare(button.Accessible.name, "Delete")
    }

    function test_controlsLeaveTheSearchFieldItsFocus() {
        const view = createTemporaryObject(searchFieldAndControls, testCase)
        view.field.forceActiveFocus()
        for (const control of [view.button, view.icon, findChild(view.toggle, "switchControl")]) {
            verify(!control.activeFocusOnTab)
            mouseClick(control)
            verify(view.field.activeFocus)
        }
        verify(view.toggle.checked)
    }

    function test_animationsFollowReduceMotionWhenTheyRun() {
        const animation = createTemporaryQmlObject(
            "import Sorrelwick.Umbra; UmbraColorAnimation { change: UmbraMotion.Toggle }", testCase)
        compare(animation.duration, 160)
        compare(animation.easing.type, Easing.BezierSpline)
        fakeDesktop.reduceMotion = true
        compare(animation.duration, 80)
        compare(animation.easing.type, Easing.Linear)
    }
}
