import QtQuick
import QtTest
import OvQml 1.0
import ConnectionInterfaceSingleton 1.0
import "qrc:/"

// The EQ graph and the analyser items against the program's own hub, offscreen (where
// they draw nothing): the graph on the selected channel's PEQ holder, and an analyser
// with its canvas taking the band driver the hub installs. Both are made with nothing
// bound first and then given the real objects. (A canvas painted offscreen leaves Qt's
// picture of it behind at the end, so none is asked to paint here; the xcb group checks
// what they paint.)
Item {
    id: root
    width: 700
    height: 400

    readonly property QtObject peqHolder: ConnectionInterface.channelManager?.selected?.channelDrivers?.peqDriverHolder ?? null

    Component {
        id: graphComponent

        PEQQmlBackEnd {
            property alias band: band
            width: 600
            height: 325
            allowSizeChanges: true
            bandList: [
                PEQQmlBand {
                    id: band
                }
            ]
            Component.onCompleted: setQMLPEQObjectAndStart(this)
        }
    }

    Component {
        id: analyserComponent

        RTAGraphItemSTD {
            property alias canvas: canvas
            width: 620
            height: 220

            RTACanvas {
                id: canvas
                anchors.fill: parent
            }
        }
    }

    Component {
        id: looseCanvasComponent

        RTACanvas {
            graphItem: null
            width: 100
            height: 100
        }
    }

    TestCase {
        name: "EqGraphItems"
        when: windowShown

        function init() {
            failOnWarning(/.?/)
        }

        function test_graphOnTheSelectedChannelsHolder() {
            const graph = createTemporaryObject(graphComponent, root, { driver: null })
            verify(graph)
            compare(graph.scaleTextList.count, 13)
            compare(graph.svgPathDataScaleZero, "M 0,163.5 L 600,163.5 ")
            verify(root.peqHolder, "the selected channel has a PEQ holder")
            graph.driver = root.peqHolder
            compare(graph.driver, root.peqHolder)
            graph.setQMLPEQObjectAndStart(graph)
            // The holder's own labels and lines.
            verify(graph.scaleTextList.count > 0)
            tryCompare(graph, "zeroYPos", 163, 1000)
            graph.driver = null
        }

        function test_analyserTakesTheHubsDriver() {
            const analyser = createTemporaryObject(analyserComponent, root)
            verify(analyser.meterDriver, "the standard display's band driver")
            compare(analyser.bandCount, 31)
            compare(analyser.canvas.bandWidth, 2)
            compare(analyser.canvas.bandHeight, 100)
            compare(analyser.canvas.guiResizing, ConnectionInterface.guiResizing)
            analyser.meterDriver = null
            analyser.showRTA = false
            wait(200)
        }

        function test_canvasWithoutAnItem() {
            const canvas = createTemporaryObject(looseCanvasComponent, root)
            verify(canvas)
            compare(canvas.bandWidth, 2)
            compare(canvas.safeWidth, 3)
            compare(canvas.guiResizing, false)
        }
    }
}
