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

    Component {
        id: stereoComponent

        Rectangle {
            property alias analyser: analyser
            width: 620
            height: 220
            color: "black"

            RTAGraphItemSTD {
                id: analyser
                anchors.fill: parent
                bandWidth: 9
                bandHeight: 100
                leftBase: 110
                rightBase: 215

                RTACanvas {
                    anchors.fill: parent
                    stereoMode: true
                    guiResizing: false
                }
            }
        }
    }

    Component {
        id: geqComponent

        Rectangle {
            property alias analyser: analyser
            property alias canvas: canvas
            width: 620
            height: 220
            color: "black"

            RTAGraphItemGEQ {
                id: analyser
                anchors.fill: parent
                stereoMode: false
                bandWidth: 9
                bandHeight: 200
                leftBase: 210

                RTACanvas {
                    id: canvas
                    anchors.fill: parent
                    bandOffset: -2
                    guiResizing: true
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
    
        // In stereo the dominant band (of 61) is twice the index of a band of 31.
        function test_stereoDominanceAndRows() {
            const holder = createTemporaryObject(stereoComponent, root)
            compare(holder.analyser.bandCount, 31)
            probe.sendAnalyser(-11, 10)
            const x5 = Math.floor(0.21135 * 620 + 4.5)
            const x6 = Math.floor(0.2399 * 620 + 4.5)
            let image = null
            tryVerify(function() {
                image = grabImage(holder)
                return isRed(image.pixel(x5, 80))
            }, 3000, "band 5 of 31 is band 10 of 61")
            verify(isYellow(image.pixel(x6, 80)), "its neighbour " + image.pixel(x6, 80))
            verify(isBlack(image.pixel(x6, 55)), "above the left bar " + image.pixel(x6, 55))
            verify(isRed(image.pixel(x5, 190)), "the right row's band 5 " + image.pixel(x5, 190))
            verify(isBlack(image.pixel(x6, 150)), "above the right bar " + image.pixel(x6, 150))
            verify(isYellow(image.pixel(x6, 200)), "the right bar " + image.pixel(x6, 200))
        }

        // The graphic EQ shows analyser bands 2-29; its canvas takes 2 off the dominant
        // band. Nothing is painted while the window is being resized.
        function test_graphicEqOffsetAndResizing() {
            const holder = createTemporaryObject(geqComponent, root)
            compare(holder.analyser.bandCount, 28)
            const x5 = Math.floor(620 * (0.0115 + 0.035988 * 5)) + 4
            const x6 = Math.floor(620 * (0.0115 + 0.035988 * 6)) + 4
            probe.sendAnalyser(-11, 7)
            tryCompare(holder.analyser, "dominantBand", 7, 3000)
            wait(100)
            let image = grabImage(holder)
            verify(isBlack(image.pixel(x6, 150)), "nothing while resizing " + image.pixel(x6, 150))
            holder.canvas.guiResizing = false
            probe.sendAnalyser(-11, 7)
            tryVerify(function() {
                image = grabImage(holder)
                return isYellow(image.pixel(x6, 150))
            }, 3000, "a bar once the resizing ended")
            verify(isRed(image.pixel(x5, 150)), "band 5 is analyser band 7 " + image.pixel(x5, 150))
        }
    }
}
