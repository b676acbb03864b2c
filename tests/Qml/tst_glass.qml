pragma ComponentBehavior: Bound

import Sorrelwick.Umbra
import QtQuick
import QtTest

TestCase {
    id: testCase

    name: "Glass"
    width: 900
    height: 604
    visible: true
    when: windowShown

    Component {
        id: windowWithCard

        UmbraWindowModifier {
            property alias column: column
            property alias card: card
            property alias button: button

            width: 900
            height: 604

            Item {
                id: column

                Glass {
                    id: card

                    x: 100
                    y: 60
                    width: 300
                    height: 200
                    level: GlassLevel.Base
                    radius: 16
                    tone: GlassTone.Plain
                    shadow: true

                    Glass {
                        id: button

                        x: 20
                        y: 20
                        width: 120
                        height: 36
                        level: GlassLevel.Base
                        radius: undefined
                        tone: GlassTone.Selected
                        shadow: false
                    }
                }
            }
        }
    }

    Component {
        id: clickableGlass

        Glass {
            property alias clicks: area.clicks

            width: 160
            height: 40
            level: GlassLevel.Base
            radius: undefined
            tone: GlassTone.Selected
            shadow: true

            MouseArea {
                id: area

                property int clicks: 0

                anchors.fill: parent
                onClicked: clicks += 1
            }
        }
    }

    Component {
        id: glassWithoutGround

        Glass {
            width: 200
            height: 60
            level: GlassLevel.High
            radius: 12
            tone: GlassTone.Plain
            shadow: true
        }
    }

    function cleanup() {
        fakeDesktop.reduceTransparency = false
        fakeDesktop.compositing = true
    }

    function test_cardDrawsTheGroundShiftedByItsPositionInTheWindow() {
        const window = createTemporaryObject(windowWithCard, testCase)
        compare(window.card.fill.mainLayer, GlassFillPainter.GroundAndTint)
        compare(window.card.fill.groundOffset.x, 100)
        compare(window.card.fill.groundOffset.y, 60)
        compare(window.button.fill.groundOffset.x, 120)
        compare(window.button.fill.groundOffset.y, 80)
    }

    function test_groundFollowsAMovedAncestor() {
        const window = createTemporaryObject(windowWithCard, testCase)
        window.column.x = 40
        window.column.y = -25
        compare(window.card.fill.groundOffset.x, 140)
        compare(window.card.fill.groundOffset.y, 35)
    }

    function test_nestedGlassShowsItsTintWithoutASecondBlur() {
        const window = createTemporaryObject(windowWithCard, testCase)
        compare(window.button.fill.mainLayer, GlassFillPainter.Tint)
        compare(window.card.fill.mainLayer, GlassFillPainter.GroundAndTint)
    }

    function test_reduceTransparencySwitchesEverySurfaceToOpaque() {
        const window = createTemporaryObject(windowWithCard, testCase)
        fakeDesktop.reduceTransparency = true
        compare(window.card.fill.mainLayer, GlassFillPainter.Opaque)
        compare(window.button.fill.mainLayer, GlassFillPainter.Opaque)
        fakeDesktop.reduceTransparency = false
        compare(window.card.fill.mainLayer, GlassFillPainter.GroundAndTint)
        compare(window.button.fill.mainLayer, GlassFillPainter.Tint)
    }

    function test_glassWithoutGroundIsTranslucentOnlyWhileCompositing_data() {
        return [
            { tag: "compositing manager runs", compositing: true, layer: GlassFillPainter.Tint },
            { tag: "no compositing manager", compositing: false, layer: GlassFillPainter.Opaque },
        ]
    }

    function test_glassWithoutGroundIsTranslucentOnlyWhileCompositing(data) {
        const glass = createTemporaryObject(glassWithoutGround, testCase)
        fakeDesktop.compositing = data.compositing
        compare(glass.fill.mainLayer, data.layer)
    }

    function test_layersFollowLevelToneAndShadow_data() {
        return [
            { tag: "base, shadow", level: GlassLevel.Base, tone: GlassTone.Plain, shadow: true,
              dropShadow: true, glow: false, highlight: true },
            { tag: "strip ignores shadow", level: GlassLevel.Strip, tone: GlassTone.Plain,
              shadow: true, dropShadow: false, glow: false, highlight: false },
            { tag: "selected without shadow still glows", level: GlassLevel.High,
              tone: GlassTone.Selected, shadow: false, dropShadow: false, glow: true,
              highlight: true },
            { tag: "needsYou glows", level: GlassLevel.Base, tone: GlassTone.NeedsYou,
              shadow: true, dropShadow: true, glow: true, highlight: true },
        ]
    }

    function test_layersFollowLevelToneAndShadow(data) {
        const glass = createTemporaryObject(glassWithoutGround, testCase, {
            level: data.level, tone: data.tone, shadow: data.shadow })
        compare(findChild(glass, "dropShadow").visible, data.dropShadow)
        compare(findChild(glass, "glow").visible, data.glow)
        compare(findChild(glass, "highlight").visible, data.highlight)
        compare(findChild(glass, "edge").color, Materials.edgeColor(data.level, data.tone))
    }

    function test_clicksOnTheEdgeReachTheContent() {
        const glass = createTemporaryObject(clickableGlass, testCase)
        mouseClick(glass, 1, glass.height / 2)
        mouseClick(glass, glass.width / 2, 1)
        compare(glass.clicks, 2)
    }
}
