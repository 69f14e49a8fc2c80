import QtQuick
import QtTest
import OvQml
import RenderTest

// The columns of a mini meter group drawn by one item, beside the same columns built
// from one rectangle each (as the strip was once made), on a group of 80 x 60 at half
// size: radius 2, bars 1.5 high. Rows 4 .. 11 of a list of eight inputs and a DCA:
// rows 4 .. 8 there, three past the end; rows 2 .. 5 in view.
Item {
    id: root
    width: 220
    height: 100

    readonly property color evenColor: "#091a1c"
    readonly property color oddColor: "#113438"

    MeterChannelsProbe {
        id: probe
    }

    // What each column shows, for the rectangles.
    readonly property var drawn: [true, true, true, true, true, false, false, false]
    readonly property var inView: [true, true, false, false, false, false, false, false]

    Rectangle {
        id: byRectangles
        x: 10
        y: 10
        width: 80
        height: 60
        radius: 2
        color: root.evenColor

        Repeater {
            model: 8
            delegate: Item {
                x: index * 10
                width: 10
                height: byRectangles.height
                visible: root.drawn[index]

                Rectangle {
                    anchors.fill: parent
                    visible: index % 2 === 0
                    radius: index === 0 ? byRectangles.radius : 0
                    color: root.oddColor
                    Rectangle {
                        visible: index === 0
                        anchors.right: parent.right
                        width: parent.width / 2
                        height: parent.height
                        color: parent.color
                    }
                }
                Rectangle {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 1.5
                    color: "yellow"
                    visible: root.inView[index]
                }
            }
        }
    }

    Rectangle {
        id: byItem
        x: 110
        y: 10
        width: 80
        height: 60
        radius: 2
        color: root.evenColor

        MiniMeterColumnsItem {
            id: columns
            anchors.fill: parent
            channels: probe.channels
            firstIndex: 4
            columns: 8
            firstVisibleIndex: 2
            visibleCount: 4
            oddColor: root.oddColor
            barColor: "yellow"
            radius: byItem.radius
            barHeight: 1.5
        }
    }

    TestCase {
        name: "MiniMeterColumnsItemDrawn"
        when: windowShown

        function init() {
            failOnWarning(/.?/)
        }

        function test_a_realWindow() {
            verify(Qt.platform.pluginName !== "offscreen", "drawn items need a real window (xcb), not offscreen")
        }

        function difference(a, b) {
            return Math.max(Math.abs(a.r - b.r), Math.abs(a.g - b.g), Math.abs(a.b - b.b))
        }

        // Pixel for pixel as the rectangles drew it; at the two rounded corners, where
        // both smooth the edge, within a quarter of full strength.
        function test_samePixelsAsTheRectangles() {
            compare(columns.inView, [true, true, false, false, false, false, false, false])
            compare(columns.numbers.slice(5), ["", "", ""])
            let worst = 0
            let where = ""
            tryVerify(function() {
                const image = grabImage(root)
                worst = 0
                where = ""
                let cornerWorst = 0
                for (let y = 0; y < 60; ++y) {
                    for (let x = 0; x < 80; ++x) {
                        const d = difference(image.pixel(10 + x, 10 + y), image.pixel(110 + x, 10 + y))
                        const corner = x < 4 && (y < 4 || y >= 56)
                        if (corner) {
                            cornerWorst = Math.max(cornerWorst, d)
                        } else if (d > worst) {
                            worst = d
                            where = x + ", " + y + ": " + image.pixel(10 + x, 10 + y) + " against "
                                    + image.pixel(110 + x, 10 + y)
                        }
                    }
                }
                return worst <= 1 / 255 && cornerWorst <= 0.25
            }, 3000, "columns differ, worst at " + where)
            // The odd colour, the even one and a bar where the rectangles put them.
            const image = grabImage(root)
            verify(Qt.colorEqual(image.pixel(115, 30), root.oddColor), "" + image.pixel(115, 30))
            verify(Qt.colorEqual(image.pixel(125, 30), root.evenColor), "" + image.pixel(125, 30))
            verify(Qt.colorEqual(image.pixel(125, 69), "yellow"), "" + image.pixel(125, 69))
            verify(Qt.colorEqual(image.pixel(135, 69), root.oddColor), "" + image.pixel(135, 69))
            // Past the end of the list only the group shows.
            verify(Qt.colorEqual(image.pixel(175, 30), root.evenColor), "" + image.pixel(175, 30))
        }

        // Scrolling the tray moves the bars.
        function test_barsFollowTheView() {
            columns.firstVisibleIndex = 6
            tryVerify(function() {
                const image = grabImage(root)
                return Qt.colorEqual(image.pixel(135, 69), "yellow") && Qt.colorEqual(image.pixel(115, 69), root.oddColor)
            }, 3000, "the bars under rows 6 .. 9")
            columns.firstVisibleIndex = 2
        }
    }
}
