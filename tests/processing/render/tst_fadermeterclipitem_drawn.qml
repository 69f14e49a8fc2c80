import QtQuick
import QtTest
import OvQml

// A 20 x 200 fader meter overlay with its knob at 60 .. 100: the knob's 1-pixel top
// and bottom lines and its stripe in the knob colour, over a white background.
Item {
    id: root
    width: 100
    height: 260

    Component {
        id: faderComponent

        Rectangle {
            property alias overlay: overlay
            x: 10
            y: 10
            width: 20
            height: 200
            color: "white"

            FaderMeterClipItem {
                id: overlay
                anchors.fill: parent
                color: "blue"
                knobColor: "red"
                minDb: -30 * 256
                maxDb: 18 * 256
                currentDb: 18 * 256
                knobYPos: 60
                knobHeight: 40
                knobStripeYPos: 20
                knobStripeHeight: 2
            }
        }
    }

    TestCase {
        name: "FaderMeterClipItemDrawn"
        when: windowShown

        function init() {
            failOnWarning(/.?/)
        }

        function rowIs(image, y, colour) {
            for (const x of [0, 10, 19]) {
                if (!Qt.colorEqual(image.pixel(x, y), colour))
                    return false
            }
            return true
        }

        function test_a_realWindow() {
            verify(Qt.platform.pluginName !== "offscreen", "drawn items need a real window (xcb), not offscreen")
        }

        function test_knobLines_data() {
            return [
                { tag: "level at the top", currentDb: 18 * 256, covered: -1 },
                { tag: "level at -6 dB", currentDb: -6 * 256, covered: 99 }
            ]
        }

        function test_knobLines(data) {
            const fader = createTemporaryObject(faderComponent, root)
            fader.overlay.currentDb = data.currentDb
            let image = null
            tryVerify(function() {
                image = grabImage(fader)
                return rowIs(image, 60, "red")
            }, 3000)
            const red = [60, 80, 81, 99]
            for (let y = 40; y < 130; ++y) {
                let expected = null
                if (red.indexOf(y) >= 0)
                    expected = "red"
                else if (y > data.covered && (y < 60 || y >= 100))
                    expected = "white"
                else if (y < 60)
                    expected = "blue"
                if (expected !== null && !rowIs(image, y, expected)) {
                    image.save(Qt.resolvedUrl("fadermeterclipitem-failed.png").toString().replace("file://", ""))
                    fail("row " + y + " is " + image.pixel(10, y) + ", expected " + expected)
                }
                // Inside the knob between its lines: neither line colour nor the plain background.
                if (expected === null && y > data.covered)
                    verify(Qt.colorEqual(image.pixel(10, y), "white"), "open knob row " + y + " " + image.pixel(10, y))
                if (expected === null && y <= data.covered)
                    verify(!Qt.colorEqual(image.pixel(10, y), "red"), "covered knob row " + y)
            }
        }

        function test_knobFollowsItsPosition() {
            const fader = createTemporaryObject(faderComponent, root)
            fader.overlay.knobYPos = 120
            let image = null
            tryVerify(function() {
                image = grabImage(fader)
                return rowIs(image, 120, "red") && rowIs(image, 159, "red")
            }, 3000)
            verify(rowIs(image, 60, "white"), "the old knob line is gone")
            verify(rowIs(image, 140, "red") && rowIs(image, 141, "red"), "stripe")
        }
    }
}
