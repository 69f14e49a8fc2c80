import QtQuick
import QtTest
import OvQml

// A 20 x 200 meter overlay from -30 to +18 dB over a white background, at -6 dB:
// half the height is covered, from the top or, inverted, from the bottom.
Item {
    id: root
    width: 100
    height: 260

    Component {
        id: meterComponent

        Rectangle {
            property alias overlay: overlay
            x: 10
            y: 10
            width: 20
            height: 200
            color: "white"

            MeterClipItem {
                id: overlay
                anchors.fill: parent
                color: "blue"
                minDb: -30 * 256
                maxDb: 18 * 256
                currentDb: -6 * 256
            }
        }
    }

    TestCase {
        name: "MeterClipItemDrawn"
        when: windowShown

        function init() {
            failOnWarning(/.?/)
        }

        // Rows y of the grabbed meter that are in `colour`, at three columns.
        function rowIs(image, y, colour) {
            for (const x of [1, 10, 18]) {
                if (!Qt.colorEqual(image.pixel(x, y), colour))
                    return false
            }
            return true
        }

        function checkBand(meter, first, last) {
            let image = null
            // The overlay repaints on the shared refresh tick.
            tryVerify(function() {
                image = grabImage(meter)
                return rowIs(image, first, "blue") && rowIs(image, last, "blue")
                       && (first === 0 || rowIs(image, first - 1, "white"))
                       && (last === 199 || rowIs(image, last + 1, "white"))
            }, 3000, "covered rows " + first + " to " + last)
            for (let y = 0; y < 200; y += 7) {
                const inside = y >= first && y <= last
                if (!rowIs(image, y, inside ? "blue" : "white")) {
                    image.save(Qt.resolvedUrl("meterclipitem-failed.png").toString().replace("file://", ""))
                    fail("row " + y + " is " + image.pixel(10, y) + ", expected " + (inside ? "blue" : "white"))
                }
            }
        }

        function test_a_realWindow() {
            verify(Qt.platform.pluginName !== "offscreen", "drawn items need a real window (xcb), not offscreen")
        }

        function test_covered_data() {
            return [
                { tag: "from the top", invertY: false, first: 0, last: 99 },
                { tag: "inverted: from the bottom", invertY: true, first: 100, last: 199 }
            ]
        }

        function test_covered(data) {
            const meter = createTemporaryObject(meterComponent, root)
            meter.overlay.invertY = data.invertY
            compare(meter.overlay.clipHeight, 100)
            checkBand(meter, data.first, data.last)
        }

        function test_levelMovesTheBand() {
            const meter = createTemporaryObject(meterComponent, root)
            checkBand(meter, 0, 99)
            meter.overlay.currentDb = 6 * 256 // a quarter covered
            checkBand(meter, 0, 49)
            meter.overlay.currentDb = -40 * 256
            checkBand(meter, 0, 199)
        }

        function test_roundedCornersStayInside() {
            const meter = createTemporaryObject(meterComponent, root)
            meter.overlay.radius = 8
            let image = null
            tryVerify(function() {
                image = grabImage(meter)
                return Qt.colorEqual(image.pixel(10, 50), "blue")
            }, 3000)
            // The corner pixels stay open, the middle of the edge is covered.
            verify(Qt.colorEqual(image.pixel(0, 0), "white"), "top left corner " + image.pixel(0, 0))
            verify(Qt.colorEqual(image.pixel(19, 0), "white"), "top right corner " + image.pixel(19, 0))
            verify(Qt.colorEqual(image.pixel(10, 0), "blue"), "top edge " + image.pixel(10, 0))
            verify(Qt.colorEqual(image.pixel(10, 120), "white"), "below the level " + image.pixel(10, 120))
        }
    }
}
