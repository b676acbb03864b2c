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
}
