pragma ComponentBehavior: Bound

import Sorrelwick.Umbra
import QtQuick
import QtTest

TestCase {
    id: testCase

    name: "Controls"
    width: 600
    height: 400
    visible: true
    when: windowShown

    Component {
        id: labelledSwitch

        UmbraSwitch {
            width: 300

            Text {
                text: "Record copies"
            }
        }
    }

    Component {
        id: cap

        Kbd {}
    }

    Component {
        id: combo

        KbdCombo {}
    }

    Component {
        id: selectedRow

        SelectedRow {
            width: 200
            height: 52
        }
    }

    SignalSpy {
        id: toggles

        signalName: "toggled"
    }

    function visibleChildren(item, type) {
        const found = []
        for (let i = 0; i < item.children.length; ++i) {
            const child = item.children[i]
            if (child.visible && (type === undefined || child instanceof type))
                found.push(child)
        }
        return found
    }

    function cleanup() {
        toggles.clear()
        toggles.target = null
    }

    function test_switchFlipsOnlyWhenItsControlIsClicked() {
        const row = createTemporaryObject(labelledSwitch, testCase)
        const control = findChild(row, "switchControl")
        toggles.target = row
        mouseClick(row, 10, row.height / 2)
        verify(!row.checked)
        mouseClick(control)
        verify(row.checked)
        compare(toggles.count, 1)
        compare(control.Accessible.name, "Switch")
        compare(control.Accessible.description, "On")
        tryCompare(findChild(row, "knob"), "x", control.width - 16 - 3)
        mouseClick(control)
        verify(!row.checked)
        compare(control.Accessible.description, "Off")
    }

    function test_disabledSwitchIsDimAndKeepsItsState() {
        const row = createTemporaryObject(labelledSwitch, testCase, { checked: true, enabled: false })
        toggles.target = row
        mouseClick(findChild(row, "switchControl"))
        verify(row.checked)
        compare(toggles.count, 0)
        compare(row.opacity, 0.4)
    }

    function test_capIsSquareUntilItsNameIsWider_data() {
        return [
            { tag: "regular letter", key: "V", size: KbdStyle.Regular, width: 22, height: 22 },
            { tag: "small letter", key: "V", size: KbdStyle.Small, width: 20, height: 20 },
            { tag: "regular word", key: "space", size: KbdStyle.Regular, height: 22 },
            { tag: "small modifier", key: "⌘", size: KbdStyle.Small, height: 20 },
            { tag: "large letter", key: "V", size: KbdStyle.Large, width: 26, height: 26 },
            { tag: "large modifier", key: "⌃", size: KbdStyle.Large, height: 26 },
        ]
    }

    function test_capIsSquareUntilItsNameIsWider(data) {
        const kbd = createTemporaryObject(cap, testCase, { key: data.key, size: data.size })
        compare(kbd.height, data.height)
        if (data.width !== undefined)
            compare(kbd.width, data.width)
        else
            verify(kbd.width > data.height)
    }

    function test_capsShowLinuxNames() {
        const kbd = createTemporaryObject(cap, testCase, { key: "⌘" })
        compare(kbd.name, "Ctrl")
        compare(kbd.Accessible.name, "Ctrl")
        const caps = createTemporaryObject(combo, testCase, { keys: ["⌃", "⌘", "V"] })
        compare(caps.names, ["Ctrl", "Super", "V"])
        compare(caps.Accessible.name, "Ctrl Super V")
        compare(visibleChildren(caps, Kbd).length, 3)
    }

    function test_emptyComboDrawsNothing() {
        const caps = createTemporaryObject(combo, testCase, { keys: [] })
        compare(caps.implicitWidth, 0)
        compare(caps.Accessible.name, "")
        compare(visibleChildren(caps, Kbd).length, 0)
    }

    function test_glassCapsAloneHaveAShadeLine_data() {
        return [
            { tag: "glass", style: KbdStyle.Glass, shade: true },
            { tag: "on accent", style: KbdStyle.OnAccent, shade: false },
        ]
    }

    function test_glassCapsAloneHaveAShadeLine(data) {
        const kbd = createTemporaryObject(cap, testCase, { key: "V", style: data.style })
        compare(findChild(kbd, "shadeLine").visible, data.shade)
    }

    function test_unselectedRowDrawsNothingAroundItsContent() {
        const row = createTemporaryObject(selectedRow, testCase, { isSelected: false })
        compare(visibleChildren(row).length, 1)
        row.isSelected = true
        compare(visibleChildren(row).length, 4)
    }
}
