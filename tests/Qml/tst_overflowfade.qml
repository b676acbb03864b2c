pragma ComponentBehavior: Bound

import Sorrelwick.Umbra
import QtQuick
import QtTest

// The overflow fade sets in only when the content is more than half a point taller than a box
// taller than the fade itself, and then fades the bottom into the glass it lies on.
TestCase {
    id: testCase

    name: "OverflowFade"
    width: 400
    height: 400
    visible: true
    when: windowShown

    Component {
        id: cardWithFade

        UmbraWindowModifier {
            property alias fade: fade
            property alias filler: filler

            width: 400
            height: 400

            Glass {
                id: card

                width: 300
                height: 300
                level: GlassLevel.Base
                radius: 18
                tone: GlassTone.Plain
                shadow: true

                OverflowFade {
                    id: fade

                    x: 20
                    y: 20
                    width: 260

                    Rectangle {
                        id: filler

                        width: fade.width
                        color: "white"
                    }
                }
            }
        }
    }

    function test_fadesOnlyPastHalfAPoint_data() {
        return [
            { tag: "fits", box: 200, content: 200, fades: false },
            { tag: "exactly half a point over", box: 200, content: 200.5, fades: false },
            { tag: "0.6 over", box: 200, content: 200.6, fades: true },
            { tag: "box of 48 overflowing", box: 48, content: 300, fades: false },
            { tag: "box of 49 overflowing", box: 49, content: 300, fades: true },
        ]
    }

    function test_fadesOnlyPastHalfAPoint(data) {
        const window = createTemporaryObject(cardWithFade, testCase)
        window.fade.height = data.box
        window.filler.height = data.content
        compare(window.fade.fades, data.fades)
        // What does not fit is clipped whether or not it fades.
        verify(window.fade.clip)
    }

    function test_fadeTakesTheSurfacesGlass() {
        const window = createTemporaryObject(cardWithFade, testCase)
        window.fade.height = 200
        window.filler.height = 400
        const painter = findChild(window.fade, "fade")
        verify(painter.visible)
        compare(painter.height, 48)
        compare(painter.y, 200 - 48)
        // The card lies on the window's ground, so the fade blurs the same ground as the card.
        compare(painter.nested, false)
        verify(painter.backdrop !== null)
        waitForRendering(window)
        const image = grabImage(window)
        // Top of the fade: the content still shows; its bottom: the glass has nearly covered it.
        verify(image.pixel(150, 20 + 152).r > 0.9)
        verify(image.pixel(150, 20 + 199).r < 0.4)
    }
}
