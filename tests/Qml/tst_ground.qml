pragma ComponentBehavior: Bound

import Sorrelwick.Umbra
import QtQuick
import QtTest

TestCase {
    id: testCase

    name: "Ground"
    width: 300
    height: 200
    visible: true
    when: windowShown

    Component {
        id: groundComponent

        UmbraGround {
            width: 300
            height: 200
        }
    }

    function cleanup() {
        fakeDesktop.reduceTransparency = false
    }

    // A ground without texture is ink under the vertical scrim: every row is one colour.
    function rowsAreUniform(image) {
        for (let y = 0; y < image.height; y += 20) {
            const first = image.pixel(0, y)
            for (let x = 0; x < image.width; x += 7) {
                if (!Qt.colorEqual(image.pixel(x, y), first))
                    return false
            }
        }
        return true
    }

    function test_groundShowsTheTexture() {
        const ground = createTemporaryObject(groundComponent, testCase)
        verify(ground.showsTexture)
        tryCompare(findChild(ground, "texture"), "status", Image.Ready)
        waitForRendering(ground)
        verify(!rowsAreUniform(grabImage(ground)))
    }

    // The texture is decoded at the size it covers, not the asset's 1200 x 800.
    function test_textureIsDecodedAtTheSizeItCovers() {
        const ground = createTemporaryObject(groundComponent, testCase)
        const texture = findChild(ground, "texture")
        tryCompare(texture, "status", Image.Ready)
        compare(texture.implicitWidth, 300 * Screen.devicePixelRatio)
        compare(texture.implicitHeight, 200 * Screen.devicePixelRatio)
    }

    function test_reduceTransparencyLeavesInkAndScrim() {
        const ground = createTemporaryObject(groundComponent, testCase)
        fakeDesktop.reduceTransparency = true
        verify(!ground.showsTexture)
        waitForRendering(ground)
        verify(rowsAreUniform(grabImage(ground)))
    }

    function test_missingAssetLeavesInkAndScrim() {
        const ground = createTemporaryObject(groundComponent, testCase, { texture: "" })
        verify(!ground.showsTexture)
        waitForRendering(ground)
        verify(rowsAreUniform(grabImage(ground)))
    }
}
