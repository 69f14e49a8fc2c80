import QtQuick
import QtTest
import OvQml
import RenderTest
import "qrc:/"

// The standard analyser in mono, 620 x 220, bars of 9 pixels on a row of 200 from y 10
// (leftBase 210), painted by RTACanvas from an analyser message through the console
// system.
Item {
    id: root
    width: 620
    height: 220

    MeterChannelsProbe {
        id: probe
    }

    Component {
        id: analyserComponent

        Rectangle {
            property alias analyser: analyser
            width: 620
            height: 220
            color: "black"

            RTAGraphItemSTD {
                id: analyser
                anchors.fill: parent
                stereoMode: false
                bandWidth: 9
                bandHeight: 200
                leftBase: 210

                RTACanvas {
                    anchors.fill: parent
                    guiResizing: false
                }
            }
        }
    }

    function isRed(c) { return c.r > 0.5 && c.g < 0.2 }
    function isYellow(c) { return c.r > 0.4 && c.g > 0.4 && c.b < 0.2 }
    function isBlack(c) { return c.r < 0.1 && c.g < 0.1 && c.b < 0.1 }

    TestCase {
        name: "RTACanvasDrawn"
        when: windowShown

        function init() {
            failOnWarning(/.?/)
        }

        function test_a_realWindow() {
            verify(Qt.platform.pluginName !== "offscreen", "drawn items need a real window (xcb), not offscreen")
        }

        function test_barTopFollowsTheLevel() {
            const holder = createTemporaryObject(analyserComponent, root)
            compare(holder.analyser.bandCount, 61)
            // -11 dB is half of -40 .. +18 dB: the bars start at 10 + 0.5 * 200 = 110.
            probe.sendAnalyser(-11, 5)
            // Band 6's centre: 0.1543 * 620 + 4.5.
            const x6 = Math.floor(0.1543 * 620 + 4.5)
            const x5 = Math.floor(0.14 * 620 + 4.5)
            let image = null
            tryVerify(function() {
                image = grabImage(holder)
                return isYellow(image.pixel(x6, 115))
            }, 3000, "a bar below its top")
            verify(isBlack(image.pixel(x6, 105)), "above the bar's top " + image.pixel(x6, 105))
            verify(isYellow(image.pixel(x6, 205)), "down to the row's bottom " + image.pixel(x6, 205))
            verify(isRed(image.pixel(x5, 115)), "the dominant band " + image.pixel(x5, 115))
            compare(holder.analyser.dominantBand, 5)

            probe.sendAnalyser(18, 255)
            tryVerify(function() {
                image = grabImage(holder)
                return isYellow(image.pixel(x6, 12))
            }, 3000, "a bar at the top of the range")
            verify(isYellow(image.pixel(x5, 12)), "no band dominant " + image.pixel(x5, 12))
        }
    }
}
