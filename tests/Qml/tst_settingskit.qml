pragma ComponentBehavior: Bound

import Sorrelwick.Umbra
import Sorrelwick.Settings
import QtQuick
import QtQuick.Layouts
import QtTest

TestCase {
    id: testCase

    name: "SettingsKit"
    width: 640
    height: 480
    visible: true
    when: windowShown

    readonly property string longText: "Press Ctrl+V for you after you pick a copy. Off, Return "
        + "only copies, and you paste. This sentence goes on long enough to need more lines."

    Component {
        id: cardWithRow

        SettingsCard {
            readonly property alias row: cardRow

            width: 400

            SettingsRow {
                id: cardRow

                title: "A row"
            }
        }
    }

    Component {
        id: switchRow

        SettingsSwitchRow {
            title: "Record copies"
        }
    }

    Component {
        id: segmented

        SettingsSegmented {
            label: "History size"
            options: [{ value: 100, title: "100" }, { value: 500, title: "500" },
                { value: 1000, title: "1,000" }]
        }
    }

    Component {
        id: status

        SettingsStatus {
            text: "Unavailable"
            color: UmbraPalette.needsYou
        }
    }

    Component {
        id: meter

        SettingsMeter {
            width: 200
        }
    }

    Component {
        id: pageLayout

        SettingsPageLayout {
            page: SettingsPage.Permissions
        }
    }

    Component {
        id: keycaps

        SettingsKeycaps {}
    }

    SignalSpy {
        id: spy
    }

    function cleanup() {
        spy.target = null
        spy.signalName = ""
        spy.clear()
        fakeDesktop.reduceMotion = false
    }

    // A row inside a card of 400 points, as the pages place them.
    function rowInCard(properties) {
        const holder = createTemporaryObject(cardWithRow, testCase)
        for (const key in properties)
            holder.row[key] = properties[key]
        waitForRendering(holder)
        return holder.row
    }

    function test_rowWithoutDetailIsItsMinimumHeight() {
        const made = rowInCard({ title: "A row", minHeight: 60 })
        compare(made.height, 60)
        verify(!findChild(made, "rowDetail").visible)
    }

    function test_longDetail_data() {
        return [
            { tag: "plain wraps and grows the row", mono: false },
            { tag: "monospaced stays one line, cut in the middle", mono: true },
        ]
    }

    function test_longDetail(data) {
        const made = rowInCard({ title: "Stored in", detail: testCase.longText, minHeight: 60,
            monoDetail: data.mono })
        const detail = findChild(made, "rowDetail")
        verify(detail.visible)
        if (data.mono) {
            compare(detail.lineCount, 1)
            verify(detail.truncated)
            compare(made.height, 60)
        } else {
            verify(detail.lineCount > 1)
            verify(!detail.truncated)
            verify(made.height > 60)
        }
    }

    function test_rowTextIsOneElement() {
        const made = rowInCard({ title: "History size", detail: "500 copies", minHeight: 60 })
        const text = findChild(made, "rowTitle").parent
        compare(text.Accessible.role, Accessible.StaticText)
        compare(text.Accessible.name, "History size, 500 copies")
    }

    function test_switchRowEmitsAndFollowsIsOn_data() {
        return [
            { tag: "the page takes the change", accept: true, after: true },
            { tag: "a refused change springs back", accept: false, after: false },
        ]
    }

    function test_switchRowEmitsAndFollowsIsOn(data) {
        const made = createTemporaryObject(switchRow, testCase, { width: 400, isOn: false,
            detail: "Keeps everything you copy." })
        spy.signalName = "toggled"
        spy.target = made
        if (data.accept)
            made.toggled.connect(on => made.isOn = on)
        mouseClick(findChild(made, "switchControl"))
        compare(spy.count, 1)
        compare(spy.signalArguments[0][0], true)
        compare(findChild(made, "rowSwitch").checked, data.after)
        made.isOn = !made.isOn
        compare(findChild(made, "rowSwitch").checked, made.isOn)
    }

    function test_switchRowIsOneToggleForAssistiveTechnologies() {
        const made = createTemporaryObject(switchRow, testCase, { width: 400, isOn: true,
            detail: "Keeps everything you copy." })
        compare(made.Accessible.role, Accessible.CheckBox)
        compare(made.Accessible.name, "Record copies")
        compare(made.Accessible.description, "Keeps everything you copy.")
        verify(made.Accessible.checked)
        compare(made.height, 60)
    }

    function test_segmentedSelection_data() {
        return [
            { tag: "a selected value", selection: 500, selected: ["500"] },
            { tag: "a value matching no option", selection: 250, selected: [] },
        ]
    }

    function test_segmentedSelection(data) {
        const made = createTemporaryObject(segmented, testCase, { selection: data.selection })
        spy.signalName = "select"
        spy.target = made
        for (const title of ["100", "500", "1,000"]) {
            const segment = findChild(made, "segment-" + title)
            compare(segment.Accessible.selected, data.selected.includes(title))
            mouseClick(segment)
        }
        compare(spy.count, 3)
        compare([spy.signalArguments[0][0], spy.signalArguments[1][0], spy.signalArguments[2][0]],
            [100, 500, 1000])
        compare(made.selection, data.selection)
        compare(made.Accessible.name, "History size")
    }

    function test_segmentedIsAsWideAsItsSegments() {
        const made = createTemporaryObject(segmented, testCase, { selection: 500 })
        const narrow = made.width
        compare(narrow, made.implicitWidth)
        made.options = [{ value: 100, title: "100" }, { value: 500, title: "Five hundred copies" },
            { value: 1000, title: "1,000" }]
        tryVerify(() => made.width > narrow)
        const label = findChild(made, "segment-Five hundred copies").contentItem
        verify(!label.truncated)
    }

    function test_hoverLightsAnUnselectedSegment() {
        const made = createTemporaryObject(segmented, testCase, { selection: 500 })
        const segment = findChild(made, "segment-100")
        compare(segment.background.color, SettingsStyle.segmentFill(false, false))
        mouseMove(segment, segment.width / 2, segment.height / 2)
        verify(segment.hovering)
        tryCompare(segment.background, "color", UmbraPalette.tile)
        tryCompare(segment.contentItem, "color", UmbraPalette.body)
        mouseMove(made, made.width + 20, made.height + 20)
        tryCompare(segment.background, "color", SettingsStyle.segmentFill(false, false))
    }

    function test_statusNeedingTheUserPulses_data() {
        return [
            { tag: "plain state", needsYou: false, reduceMotion: false },
            { tag: "needs you", needsYou: true, reduceMotion: false },
            { tag: "needs you under Reduce Motion", needsYou: true, reduceMotion: true },
        ]
    }

    function test_statusNeedingTheUserPulses(data) {
        fakeDesktop.reduceMotion = data.reduceMotion
        const made = createTemporaryObject(status, testCase, { needsYou: data.needsYou })
        const text = findChild(made, "statusText")
        compare(text.color, data.needsYou ? UmbraPalette.needsYou : UmbraPalette.body)
        compare(made.Accessible.name, "Unavailable")
        compare(made.height, 26)
        compare(made.width, made.implicitWidth)
        const halo = findChild(made, "halo")
        if (!data.needsYou) {
            compare(halo, null)
            return
        }
        if (data.reduceMotion) {
            wait(100)
            verify(!halo.visible)
            compare(halo.scale, 1)
        } else {
            verify(halo.visible)
            tryVerify(() => halo.scale > 1.2)
        }
    }

    function test_statusGetsAFreshDotEachTimeItNeedsTheUser() {
        const made = createTemporaryObject(status, testCase, { needsYou: true })
        verify(findChild(made, "halo") !== null)
        made.needsYou = false
        compare(findChild(made, "halo"), null)
        fakeDesktop.reduceMotion = true
        made.needsYou = true
        const halo = findChild(made, "halo")
        wait(100)
        verify(!halo.visible)
        compare(halo.scale, 1)
    }

    function test_meterFill_data() {
        return [
            { tag: "below zero", fraction: -0.5, width: 0 },
            { tag: "a share", fraction: 0.42, width: 84 },
            { tag: "above one", fraction: 3, width: 200 },
        ]
    }

    function test_meterFill(data) {
        const made = createTemporaryObject(meter, testCase, { fraction: data.fraction })
        const fill = findChild(made, "meterFill")
        compare(fill.width, data.width)
        compare(fill.visible, data.width > 0)
        compare(made.height, 6)
        verify(made.Accessible.ignored)
    }

    function test_keycapsShowAndSayLinuxNames() {
        const made = createTemporaryObject(keycaps, testCase, { keys: ["⌃", "⌘", "V"] })
        compare(made.names, ["Ctrl", "Super", "V"])
        compare(made.Accessible.name, "Ctrl Super V")
        compare(made.height, 26)
    }

    function test_pageHeaderWrapsItsSubtitle() {
        const made = createTemporaryObject(pageLayout, testCase, { width: 240 })
        const title = findChild(made, "pageTitle")
        const subtitle = findChild(made, "pageSubtitle")
        compare(title.text, "Permissions")
        compare(title.Accessible.role, Accessible.Heading)
        compare(subtitle.text, "Sorrelwick needs two things from your desktop session. Your "
            + "copies never leave this computer.")
        verify(subtitle.lineCount > 1)
        verify(!subtitle.truncated)
        made.width = 900
        compare(subtitle.lineCount, 1)
    }
}
