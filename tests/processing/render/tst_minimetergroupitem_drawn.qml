import QtQuick
import QtTest
import OvQml
import RenderTest

// A mini meter group of 160 x 100 on black, on rows 4 .. 11 of a list of eight inputs
// and a DCA: inputs 5 to 8, the DCA, then three slots past the end of the list. Blocks
// 16 x 8 on a pitch of 10 rows, from y = 1; slot k starts at x = 20k + 1.
Item {
    id: root
    width: 200
    height: 140

    MeterChannelsProbe {
        id: probe
    }

    Component {
        id: groupComponent

        Rectangle {
            property alias meters: meters
            x: 10
            y: 10
            width: 160
            height: 100
            color: "black"

            MiniMeterGroupItem {
                id: meters
                anchors.fill: parent
                blockWidth: 16
                blockHeight: 3
                enabled: true
                Component.onCompleted: setChannels(probe.channels, 4, 8)
            }
        }
    }

    TestCase {
        name: "MiniMeterGroupItemDrawn"
        when: windowShown

        readonly property color dimRed: Qt.rgba(84 / 255, 0, 0, 1)
        readonly property color dimYellow: Qt.rgba(84 / 255, 84 / 255, 0, 1)
        readonly property color dimGreen: Qt.rgba(0, 84 / 255, 0, 1)

        function init() {
            failOnWarning(/.?/)
            for (let row = 0; row < 8; ++row)
                probe.setLevel(row, -90)
        }

        function near(pixel, wanted) {
            const colour = Qt.color(wanted)
            return Math.abs(pixel.r - colour.r) < 0.02 && Math.abs(pixel.g - colour.g) < 0.02
                   && Math.abs(pixel.b - colour.b) < 0.02
        }

        // The centre of block `row` of slot `slot`.
        function block(image, slot, row) {
            return image.pixel(20 * slot + 9, 10 * row + 5)
        }

        function dimColumn() {
            return [dimRed, dimYellow, dimYellow, dimGreen, dimGreen, dimGreen, dimGreen, dimGreen, dimGreen, dimGreen]
        }

        function columnIs(image, slot, colours) {
            for (let row = 0; row < 10; ++row) {
                if (!near(block(image, slot, row), colours[row]))
                    return false
            }
            return true
        }

        function expectColumn(image, slot, colours) {
            for (let row = 0; row < 10; ++row) {
                const pixel = block(image, slot, row)
                if (!near(pixel, colours[row])) {
                    image.save(Qt.resolvedUrl("minimetergroupitem-failed.png").toString().replace("file://", ""))
                    fail("slot " + slot + " row " + row + " is " + pixel + ", expected " + colours[row])
                }
            }
        }

        function test_a_realWindow() {
            verify(Qt.platform.pluginName !== "offscreen", "drawn items need a real window (xcb), not offscreen")
        }

        function test_halfLevelLightsTheLowerHalf() {
            const group = createTemporaryObject(groupComponent, root)
            probe.setLevel(4, -11) // half way from -40 to +18 dB
            const half = dimColumn()
            for (let row = 5; row < 10; ++row)
                half[row] = "#00ff00"
            let image = null
            // The group repaints on the shared refresh tick.
            tryVerify(function() {
                image = grabImage(group)
                return columnIs(image, 0, half)
            }, 3000, "slot 0 at half scale")
            expectColumn(image, 1, dimColumn())
            // The DCA and the slots past the end of the list are transparent.
            for (const slot of [4, 5, 7])
                expectColumn(image, slot, Array(10).fill("black"))
            // Between the blocks and right of them the background shows.
            verify(near(image.pixel(9, 10), "black"), "gap " + image.pixel(9, 10))
            verify(near(image.pixel(18, 55), "black"), "beside a block " + image.pixel(18, 55))
        }

        function test_fullScaleLightsTheRedBlock() {
            const group = createTemporaryObject(groupComponent, root)
            probe.setLevel(5, 18)
            const full = ["#ff0000", "#ffff00", "#ffff00"].concat(Array(7).fill("#00ff00"))
            tryVerify(function() { return columnIs(grabImage(group), 1, full) }, 3000, "slot 1 at full scale")
        }

        function test_disabledShowsUnlitBlocksEverywhere() {
            const group = createTemporaryObject(groupComponent, root)
            probe.setLevel(4, 18)
            tryVerify(function() { return near(block(grabImage(group), 0, 0), "#ff0000") }, 3000)
            group.meters.enabled = false
            let image = null
            tryVerify(function() {
                image = grabImage(group)
                return columnIs(image, 0, dimColumn())
            }, 3000, "slot 0 unlit")
            for (const slot of [1, 4, 7])
                expectColumn(image, slot, dimColumn())
        }
    }
}
