import QtQuick
import QtTest
import OvQml 1.0
import GuiSettingsSingleton 1.0
import ConnectionInterfaceSingleton 1.0
import PersistentLocalSettingsSingleton 1.0
import "qrc:/"
import "../channels"

// What a fader over its meter draws in a real window: the knob where the driver puts it
// and the meter bright below its level, dark above; and a whole bank of strips, saved
// as a picture for a look.
OfflineStripWindow {
    id: mainWindow
    width: 1024
    height: 713

    Rectangle {
        id: backdrop
        anchors.fill: parent
        gradient: theme.backgroundGradient
    }

    Component { id: floatDriver; QtObject { property real floatValue: 0; function getFloatValueForDBValue(v) { return Math.max(0, Math.min(1, (v / 256 + 100) / 110)) } } }
    Component { id: meterDriver; QtObject { property int gain: 0 } }
    Component { id: faderMeter; FaderMeter { x: 40; y: 40; width: 100; height: 300; knobHeight: 60; knobStripeHeight: 4; meterWidth: 20 } }
    // The label as a Text in its box, as the fader drew it before, for comparison.
    Component {
        id: referenceLabel
        Text {
            color: "white"
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
    }
    Component { id: bank; ProcessingChannelBank { x: 0; y: 0; width: 1024; height: 690 } }
    Component { id: middleContent; ProcessingMiddleContent { x: 0; y: 555; width: 1024; height: 150; widthScalingFactor: 0.5 } }
    Component {
        id: strip
        ChannelItem { y: 10; width: 120; height: 690; heightScalingFactor: 0.5; widthScalingFactor: 0.5 }
    }
    // The window's own theme, and the program's two.
    property ThemeCommon windowTheme: null
    readonly property ThemeCommon editorTheme: ThemeEditor {}
    readonly property ThemeCommon liveTheme: ThemeLive {}

    TestCase {
        id: testCase
        name: "StripDrawing"
        when: windowShown

        // The mix selected before a test that selects another.
        property var mixWas: null

        function initTestCase() {
            mainWindow.windowTheme = mainWindow.theme
            mainWindow.startOffline(testCase)
        }

        function init() {
            failOnWarning(/.?/)
        }

        function cleanup() {
            mainWindow.theme = mainWindow.windowTheme
            if (mixWas) {
                ConnectionInterface.channelManager.selected.mix = mixWas
                mixWas = null
            }
        }

        function brightness(image, x, y) {
            return image.red(x, y) + image.green(x, y) + image.blue(x, y)
        }

        function test_faderKnobAndMeterLevel_data() {
            return [
                { tag: "half, -11 dB", floatValue: 0.5, db: -11 },
                { tag: "three quarters, +3 dB", floatValue: 0.75, db: 3 },
                { tag: "bottom, -30 dB", floatValue: 0, db: -30 },
            ]
        }

        // The knob's stripe where the driver's floatValue puts it, and the meter column
        // bright below the level db, dark above it (away from the knob).
        // The window's picture, read in the coordinates of item (grabImage(item) crops
        // at the wrong place for items deep in the strips' list).
        function windowImage(item) {
            waitForRendering(item)
            const shot = grabImage(backdrop)
            const at = item.mapToItem(backdrop, 0, 0)
            const px = (x) => Math.round(at.x + x)
            const py = (y) => Math.round(at.y + y)
            return {
                red: (x, y) => shot.red(px(x), py(y)),
                green: (x, y) => shot.green(px(x), py(y)),
                blue: (x, y) => shot.blue(px(x), py(y)),
                pixel: (x, y) => shot.pixel(px(x), py(y)),
            }
        }

        function checkFaderDrawing(fader, floatValue, db) {
            const image = windowImage(fader)
            const travel = fader.maxFaderYPosition - fader.minFaderYPosition
            const stripeY = Math.round(travel * (1 - floatValue)) + fader.knobHeight / 2
            // The stripe across the knob, beside the meter column.
            const stripeX = Math.round(fader.knob.x + 3)
            compare(fader.knob.y + fader.knob.height / 2, stripeY)
            verify(brightness(image, stripeX, stripeY) > 600, "stripe " + brightness(image, stripeX, stripeY))
            verify(brightness(image, stripeX, stripeY - 8) < brightness(image, stripeX, stripeY) - 200,
                   "knob above the stripe " + brightness(image, stripeX, stripeY - 8) + ", stripe "
                   + brightness(image, stripeX, stripeY))

            const levelY = (1 - (db + 40) / 58) * fader.height
            const knobTop = fader.knob.y - 2
            const knobBottom = fader.knob.y + fader.knobHeight + 2
            const centreX = Math.round(fader.width / 2)
            const outsideKnob = (y) => y < knobTop || y > knobBottom
            const below = [levelY + 12, levelY + 30, fader.height - 12].filter(y => y < fader.height - 3 && outsideKnob(y))
            const above = [levelY - 12, levelY - 30, 6].filter(y => y > 3 && outsideKnob(y))
            for (const y of below)
                verify(image.green(centreX, Math.round(y)) > 90,
                       "bright below the level at " + y + ": " + image.pixel(centreX, Math.round(y)))
            for (const y of above)
                verify(brightness(image, centreX, Math.round(y)) < 0.45 * 255 * 2,
                       "dark above the level at " + y + ": " + image.pixel(centreX, Math.round(y)))
        }

        function test_faderKnobAndMeterLevel(data) {
            const fader = createTemporaryObject(faderMeter, mainWindow, {
                faderDriver: createTemporaryObject(floatDriver, testCase, { floatValue: data.floatValue }),
                meterDriver: createTemporaryObject(meterDriver, testCase, { gain: data.db * 256 }) })
            checkFaderDrawing(fader, data.floatValue, data.db)
        }

        // The bright pixels' bounds in x0 .. x1, y0 .. y1 of an image: brighter than the
        // brightest pixel of the rows there at x = 0 by more than 150.
        function inkBounds(image, x0, x1, y0, y1) {
            let background = 0
            for (let y = y0; y <= y1; ++y)
                background = Math.max(background, brightness(image, 0, y))
            const bounds = { left: 1e9, right: -1, top: 1e9, bottom: -1 }
            for (let y = y0; y <= y1; ++y) {
                for (let x = x0; x <= x1; ++x) {
                    if (brightness(image, x, y) > background + 150) {
                        bounds.left = Math.min(bounds.left, x)
                        bounds.right = Math.max(bounds.right, x)
                        bounds.top = Math.min(bounds.top, y)
                        bounds.bottom = Math.max(bounds.bottom, y)
                    }
                }
            }
            return bounds
        }

        function test_faderScaleDrawn_data() {
            return [
                { tag: "0 dB", index: 2 },
                { tag: "40", index: 7 },
                { tag: "infinity", index: 8 },
            ]
        }

        // A label of the fader scale where a Text in its box draws it, and the white 0 dB
        // tick across the fader at its level (the knob at the bottom, away from it).
        function test_faderScaleDrawn(data) {
            const fader = createTemporaryObject(faderMeter, mainWindow, {
                faderDriver: createTemporaryObject(floatDriver, testCase, { floatValue: 0 }),
                meterDriver: createTemporaryObject(meterDriver, testCase, { gain: -40 * 256 }) })
            const scale = findChild(fader, "faderScale")
            const box = scale.labelBoxes[data.index]
            // The same text as a Text, 200 pixels to the right on the same backdrop rows.
            const reference = createTemporaryObject(referenceLabel, mainWindow, {
                x: fader.x + 200 + box.x, y: fader.y + box.y, width: box.width, height: box.height,
                text: scale.labels[data.index], "font.family": fader.fontFamily,
                "font.pixelSize": fader.fontPixelSize })
            const image = windowImage(fader)
            // Left of the ticks, which start inside the boxes' right ends.
            const x1 = Math.floor(scale.tickRects[0].x) - 1
            // The box's rows and one more either side (the neighbours' ink lies further out).
            const y0 = Math.floor(box.y) - 1
            const y1 = Math.ceil(box.y + box.height)
            const drawn = inkBounds(image, 0, x1, y0, y1)
            const expected = inkBounds(image, 200, 200 + x1, y0, y1)
            verify(expected.right >= expected.left, "the reference Text is drawn")
            const where = JSON.stringify(drawn) + " against the Text's " + JSON.stringify(expected)
            verify(drawn.right >= drawn.left, "the label is drawn: " + where)
            for (const edge of ["left", "right", "top", "bottom"]) {
                const expectedAt = edge === "left" || edge === "right" ? expected[edge] - 200 : expected[edge]
                verify(Math.abs(drawn[edge] - expectedAt) <= 1, edge + " " + where)
            }
            reference.destroy()

            const zero = scale.tickRects[2]
            compare(scale.zeroDbTick, 2)
            // Between the tick's left end and the meter column.
            const tickX = Math.ceil(zero.x) + 2
            verify(tickX < fader.width / 2 - fader.meterWidth / 2 - 2)
            verify(brightness(image, tickX, zero.y) > 720, "white tick " + image.pixel(tickX, zero.y))
            verify(brightness(image, tickX, zero.y - 1) < 300, "above the tick " + image.pixel(tickX, zero.y - 1))
            verify(brightness(image, tickX, zero.y + 1) < 300, "below the tick " + image.pixel(tickX, zero.y + 1))
            // The 10 dB tick below it is dark.
            const ten = scale.tickRects[4]
            verify(brightness(image, tickX, ten.y) < 120, "dark tick " + image.pixel(tickX, ten.y))
        }

        // Input 1 fed -11 dB (half the mini meters' -40 .. +18 dB) by an input meter
        // message through the console system's dispatch, its fader at 0.5: the strip's
        // fader and meter, and its mini meter slot lit green in the lower five blocks and
        // at about a third of full strength (84 of 255, premultiplied) above.
        function test_inputOneFedByMeterMessage() {
            PersistentLocalSettings.offlineMetering.value = false
            const metersWere = GuiSettings.metersEnabled
            GuiSettings.metersEnabled = true
            const b = createTemporaryObject(bank, mainWindow, { height: 550 })
            tryVerify(() => b.channels !== null && b.channels.count > 0, 2000)
            const mini = createTemporaryObject(middleContent, mainWindow, { channels: b.channels })
            const first = ConnectionInterface.channelManager.inputChannels.get(0)
            // Another strip selected, so that input 1's strip shows its plain background.
            ConnectionInterface.channelManager.selected.setChannelWithStrip(
                ConnectionInterface.channelManager.inputChannels.get(1), false)
            first.faderDriver.floatValue = 0.5
            testMeters.postInputChannelLevel(0, -11)
            tryCompare(first.meterDriver, "gain", -11 * 256, 2000)
            wait(100)

            const strip = findChild(b, first.channelTypeName + first.channelNumber)
            verify(strip, "input 1's strip")
            const fader = strip.faderMeter
            verify(fader, "input 1's fader")
            compare(fader.meterValue, -11 * 256)
            checkFaderDrawing(fader, 0.5, -11)

            const group = findChild(mini, "miniMeterGroup0")
            verify(group, "the first mini meter group")
            const meters = group.meters
            const image = windowImage(meters)
            // The block layout of the mini meter group, slot 0.
            const h = meters.height
            const a = Math.max(0, Math.floor(h / 10 - 2))
            const pitch = a + 2
            const top = Math.floor((h - 10 * pitch - meters.blockHeight) / 2 + meters.blockHeight)
            const x = Math.round(1 + meters.blockWidth / 2)
            verify(a >= 4, "blocks of " + a + " px")
            const opacity = meters.opacity
            for (let row = 0; row < 10; ++row) {
                const y = top + row * pitch + Math.floor(a / 2)
                // The backdrop in the gap below the block.
                const gapY = top + row * pitch + a + 1
                const f = row >= 5 ? 255 : 84
                const expected = row === 0 ? [f, 0, 0] : row <= 2 ? [f, f, 0] : [0, f, 0]
                const back = [image.red(x, gapY), image.green(x, gapY), image.blue(x, gapY)]
                const got = [image.red(x, y), image.green(x, y), image.blue(x, y)]
                for (let c = 0; c < 3; ++c) {
                    const want = opacity * expected[c] + back[c] * (1 - opacity * f / 255)
                    verify(Math.abs(got[c] - want) <= 10,
                           "row " + row + " channel " + c + ": " + got[c] + ", expected " + Math.round(want))
                }
            }
            GuiSettings.metersEnabled = metersWere
        }

        // The relative luminance of a colour and the contrast ratio of two.
        function luminance(c) {
            const linear = (v) => v <= 0.03928 ? v / 12.92 : Math.pow((v + 0.055) / 1.055, 2.4)
            return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b)
        }

        function contrast(a, b) {
            const la = luminance(a)
            const lb = luminance(b)
            return (Math.max(la, lb) + 0.05) / (Math.min(la, lb) + 0.05)
        }

        function test_stripColours_data() {
            return [
                { tag: "editor", theme: mainWindow.editorTheme, selected: ["#4A4B4B", "#5f5f5f"], unselected: ["#151616", "#2f2f2f"] },
                { tag: "live", theme: mainWindow.liveTheme, selected: [Qt.rgba(26 / 255, 146 / 255, 88 / 255, 1), Qt.rgba(21 / 255, 116 / 255, 61 / 255, 1)],
                  unselected: [Qt.rgba(19 / 255, 67 / 255, 69 / 255, 1), Qt.rgba(14 / 255, 34 / 255, 40 / 255, 1)] },
            ]
        }

        // A selected and an unselected strip in each theme: the strip's own gradient behind
        // the rows (seen in the gaps below the name area and above the PAFL key), and the
        // Mute label readable on its key (a contrast ratio of at least 4.5).
        function test_stripColours(data) {
            mainWindow.theme = data.theme
            const manager = ConnectionInterface.channelManager
            mixWas = manager.selected.mix
            // No send tint over the strips.
            manager.selected.mix = manager.mainLRChannel
            const selected = createTemporaryObject(strip, mainWindow, { x: 200, channel: manager.inputChannels.get(4) })
            const unselected = createTemporaryObject(strip, mainWindow, { x: 340, channel: manager.inputChannels.get(5) })
            manager.selected.setChannelWithStrip(selected.channel, false)
            tryVerify(() => selected.channel.selected && !unselected.channel.selected, 2000)
            for (const [item, stops] of [[selected, data.selected], [unselected, data.unselected]]) {
                const what = data.tag + (item === selected ? " selected" : " unselected")
                verify(!findChild(item, "sendOverlay").visible, what + ": no send tint")
                const image = windowImage(item)
                const nameArea = findChild(item, "nameArea")
                const pafl = findChild(item, "paflButton").parent
                const rowGap = findChild(item, "muteButton").parent.y - nameArea.y - nameArea.height
                verify(rowGap >= 2, "gaps between the rows")
                const top = Qt.color(stops[0])
                const bottom = Qt.color(stops[1])
                for (const y of [nameArea.y + nameArea.height + 1, pafl.y - rowGap + 1]) {
                    const t = (y + 0.5) / item.height
                    const got = image.pixel(item.width / 2, y)
                    const want = [top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t,
                                  top.b + (bottom.b - top.b) * t]
                    const near = Math.abs(got.r - want[0]) <= 3 / 255 && Math.abs(got.g - want[1]) <= 3 / 255
                                 && Math.abs(got.b - want[2]) <= 3 / 255
                    verify(near, what + " background at y " + y + ": " + got + ", expected rgb "
                           + want.map(v => Math.round(v * 255)).join(", "))
                }
                const mute = findChild(item, "muteButton")
                const label = findChild(mute, "label")
                compare(label.text, "Mute")
                const muteImage = windowImage(mute)
                for (const f of [0.25, 0.5, 0.75]) {
                    const behind = muteImage.pixel(3, Math.round(mute.height * f))
                    const ratio = contrast(label.color, behind)
                    verify(ratio >= 4.5, what + ": Mute " + label.color + " on " + behind + " has a contrast of "
                           + ratio.toFixed(2))
                }
            }
        }

        function test_bankOfStrips() {
            PersistentLocalSettings.offlineMetering.value = true
            const b = createTemporaryObject(bank, mainWindow)
            tryVerify(() => b.channels !== null && b.channels.count > 0, 2000)
            const first = ConnectionInterface.channelManager.inputChannels.get(0)
            first.faderDriver.floatValue = 0.75
            ConnectionInterface.channelManager.selected.setChannelWithStrip(first, false)
            wait(600)
            waitForRendering(b)
            const image = grabImage(b)
            image.save("/tmp/controls-strips.png")
            ConnectionInterface.menu.barPosition = "top"
            wait(300)
            waitForRendering(b)
            grabImage(b).save("/tmp/controls-strips-extended.png")
            ConnectionInterface.menu.barPosition = "middle"
            PersistentLocalSettings.offlineMetering.value = false
        }
    }
}
