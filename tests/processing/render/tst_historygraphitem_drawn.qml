import QtQuick
import QtTest
import OvQml
import RenderTest

// A history graph of 100 x 40 on black showing four samples: each bar 25 pixels wide,
// the newest ending at the right edge.
Item {
    id: root
    width: 140
    height: 80

    MeterChannelsProbe {
        id: probe
    }

    Component {
        id: graphComponent

        Rectangle {
            property alias graph: graph
            x: 10
            y: 10
            width: 100
            height: 40
            color: "black"

            HistoryGraphItem {
                id: graph
                anchors.fill: parent
                numDataPointsToDisplay: 4
                barColor: "red"
                historyMeteringDriver: probe.reductionMeter
            }
        }
    }

    TestCase {
        name: "HistoryGraphItemDrawn"
        when: windowShown

        function init() {
            failOnWarning(/.?/)
        }

        function test_a_realWindow() {
            verify(Qt.platform.pluginName !== "offscreen", "drawn items need a real window (xcb), not offscreen")
        }

        function test_barsHangFromTheTopAtTheRight() {
            const holder = createTemporaryObject(graphComponent, root)
            holder.graph.refreshData()
            compare(holder.graph.historyMeteringDriver, probe.reductionMeter)
            probe.addReduction(-15) // half the range
            probe.addReduction(-30) // all of it
            let image = null
            tryVerify(function() {
                image = grabImage(holder)
                return Qt.colorEqual(image.pixel(90, 35), "red")
            }, 3000, "the newest bar")
            verify(Qt.colorEqual(image.pixel(60, 10), "red"), "the older bar, top " + image.pixel(60, 10))
            verify(Qt.colorEqual(image.pixel(60, 30), "black"), "the older bar ends half way " + image.pixel(60, 30))
            verify(Qt.colorEqual(image.pixel(30, 5), "black"), "no bars on the left " + image.pixel(30, 5))

            holder.graph.invertY = false
            tryVerify(function() {
                image = grabImage(holder)
                return Qt.colorEqual(image.pixel(60, 5), "black") && Qt.colorEqual(image.pixel(60, 35), "red")
            }, 3000, "rising from the bottom")
        }
    }
}
