import QtQuick
import QtTest
import OvQml
import RenderTest

// A parametric EQ graph of 600 x 325 (-20 .. +20 dB, 20 Hz .. 20 kHz) on black, on the
// PEQ holder of an offline input, with one bell band.
Item {
    id: root
    width: 620
    height: 345

    MeterChannelsProbe {
        id: probe
    }

    Component {
        id: graphComponent

        Rectangle {
            property alias graph: graph
            property alias band: band
            x: 10
            y: 10
            width: 600
            height: 325
            color: "black"

            PEQQmlBackEnd {
                id: graph
                anchors.fill: parent
                allowSizeChanges: true
                driver: probe.peqHolder
                drawCombinedCurve: false
                showDragHandles: false
                combinedColor: "lime"
                combinedFillColor: "blue"
                bandList: [
                    PEQQmlBand {
                        id: band
                        bandLineColor: "red"
                        bandFillColor: "transparent"
                    }
                ]
                Component.onCompleted: setQMLPEQObjectAndStart(graph)
            }
        }
    }

    // The frequency code of column x of 600 (20 Hz .. 20 kHz).
    function codeAt(x) {
        return 10699 + Math.floor((56621 - 10699) * x / 600)
    }

    function isRed(c) { return c.r > 0.6 && c.g < 0.3 && c.b < 0.3 }
    function isBlack(c) { return c.r < 0.1 && c.g < 0.1 && c.b < 0.1 }
    function isBlue(c) { return c.b > 0.6 && c.r < 0.3 && c.g < 0.3 }

    TestCase {
        name: "PEQQmlBackEndDrawn"
        when: windowShown

        function init() {
            failOnWarning(/.?/)
        }

        function test_a_realWindow() {
            verify(Qt.platform.pluginName !== "offscreen", "drawn items need a real window (xcb), not offscreen")
        }

        function test_bellPeakSitsAtItsFrequencyAndGain() {
            const holder = createTemporaryObject(graphComponent, root)
            compare(holder.graph.driver, probe.peqHolder)
            holder.graph.SetBandType(0, 0)
            holder.graph.SetBandWidth(0, 0x0800)
            holder.graph.SetBandFreq(0, codeAt(300))
            holder.graph.SetBandGain(0, 12 * 256)
            // +12 dB at 8.125 pixels a dB: row (20 - 12) * 8.125 + 0.5 = 65.5.
            let image = null
            tryVerify(function() {
                image = grabImage(holder)
                return isRed(image.pixel(300, 65))
            }, 3000, "the peak of the line")
            verify(isBlack(image.pixel(300, 55)), "above the peak " + image.pixel(300, 55))
            verify(isBlack(image.pixel(300, 90)), "below the line " + image.pixel(300, 90))
            verify(!isRed(image.pixel(200, 65)), "away from the peak " + image.pixel(200, 65))
            // The zero line, white, where the bell has fallen back to 0 dB.
            verify(image.pixel(20, 163).r > 0.6 && image.pixel(20, 163).g > 0.6, "zero line " + image.pixel(20, 163))
        }

        function test_curveAboveTheTopIsCut() {
            const holder = createTemporaryObject(graphComponent, root)
            holder.band.bandFillColor = "blue"
            holder.band.gainRangeMax = 40
            holder.graph.SetBandFreq(0, codeAt(300))
            holder.graph.SetBandWidth(0, 0x0000)
            holder.graph.SetBandGain(0, 30 * 256)
            let image = null
            tryVerify(function() {
                image = grabImage(root)
                return isBlue(image.pixel(310, 12))
            }, 3000, "the fill reaches the top edge")
            verify(!isBlue(image.pixel(310, 5)), "nothing above the item " + image.pixel(310, 5))
        }

        function test_overviewShowsOnlyTheFilledCombinedCurve() {
            const holder = createTemporaryObject(graphComponent, root)
            holder.graph.overviewMode = true
            holder.graph.fillCurves = false
            holder.graph.drawCombinedCurve = true
            holder.graph.SetBandFreq(0, codeAt(300))
            holder.graph.SetBandWidth(0, 0x0000)
            holder.graph.SetBandGain(0, 12 * 256)
            let image = null
            tryVerify(function() {
                image = grabImage(holder)
                return isBlue(image.pixel(300, 120))
            }, 3000, "the combined fill")
            verify(!isRed(image.pixel(300, 65)), "no band line " + image.pixel(300, 65))
            const zero = image.pixel(20, 163)
            verify(!(zero.r > 0.6 && zero.g > 0.6), "no zero line " + zero)
        }

        // A selected band's handle is a filled disc in its fill colour, drawn at the next tick.
        function test_selectedHandleIsFilled() {
            const holder = createTemporaryObject(graphComponent, root)
            holder.graph.showDragHandles = true
            holder.graph.dragPointRadius = 6
            holder.band.bandFillColor = "yellow"
            holder.graph.SetBandFreq(0, codeAt(300))
            holder.graph.SetBandWidth(0, 0x0800)
            holder.graph.SetBandGain(0, 12 * 256)
            let image = null
            tryVerify(function() {
                image = grabImage(holder)
                return isRed(image.pixel(300, 65))
            }, 3000, "the band and its handle")
            const inside = image.pixel(300, 61)
            verify(!(inside.r > 0.6 && inside.g > 0.6), "an outline only " + inside)
            holder.band.bandSelected = true
            tryVerify(function() {
                image = grabImage(holder)
                const c = image.pixel(300, 61)
                return c.r > 0.6 && c.g > 0.6 && c.b < 0.3
            }, 3000, "the filled handle")
        }

        function test_frozenGraphKeepsItsFirstPicture() {
            const holder = createTemporaryObject(graphComponent, root)
            holder.graph.SetBandFreq(0, codeAt(300))
            holder.graph.SetBandWidth(0, 0x0000)
            holder.graph.SetBandGain(0, 12 * 256)
            let image = null
            tryVerify(function() {
                image = grabImage(holder)
                return isRed(image.pixel(300, 65))
            }, 3000, "the first picture")
            holder.graph.allowSizeChanges = false
            holder.graph.SetBandGain(0, -12 * 256)
            wait(200)
            image = grabImage(holder)
            verify(isRed(image.pixel(300, 65)), "still the first picture " + image.pixel(300, 65))
        }
    }
}
