import QtQuick
import QtTest
import GuiSettingsSingleton 1.0
import "qrc:/"
import "qrc:/Gains.js" as Gains

// Faders, meters and the gain script: the gesture rules of a fader (taps, holds, the
// threshold, fine control and the end stops), the meters' levels and the gain sums.
MainWindowStub {
    id: mainWindow

    Component { id: faderMeter; FaderMeter { x: 100; y: 100; width: 80; height: 300; knobHeight: 60 } }
    Component {
        id: interactionArea
        Item {
            property alias area: area
            property alias knob: knob
            x: 300; y: 100; width: 80; height: 300
            Rectangle { id: knob; width: 80; height: 60; y: 240 }
            FaderInteractionArea { id: area; anchors.fill: parent; faderKnob: knob; disableSwipes: false }
        }
    }
    Component { id: floatDriver; QtObject { property real floatValue: 0; function getFloatValueForDBValue(v) { return 0.5 } } }
    Component { id: meterDriver; QtObject { property int gain: 0 } }
    Component { id: meter; Meter { x: 500; y: 100; width: 20; height: 200 } }
    Component { id: grMeter; GRMeter { x: 540; y: 100; width: 20; height: 200 } }
    Component { id: ledMeter; LEDMeter { x: 600; y: 100 } }
    Component { id: meterScale; MeterScale { x: 650; y: 100; height: 202 } }
    Component { id: signalSpy; SignalSpy {} }

    TestCase {
        id: testCase
        name: "Faders"
        when: windowShown

        function init() {
            failOnWarning(/.?/)
            GuiSettings.metersEnabled = true
        }

        function spy(target, signalName) {
            return createTemporaryObject(signalSpy, testCase, { target: target, signalName: signalName })
        }

        function test_gainScript_data() {
            return [
                { tag: "uwordToGain 0", value: Gains.uwordToGain(0), expected: -32767 },
                { tag: "uwordToGain 32768", value: Gains.uwordToGain(32768), expected: 0 },
                { tag: "gainToUWORD -inf", value: Gains.gainToUWORD(-32767), expected: 0 },
                { tag: "gainToUWORD above -inf", value: Gains.gainToUWORD(-32766), expected: 2 },
                { tag: "addGain -inf", value: Gains.addGain(-32767, 6144), expected: -32767 },
                { tag: "addGain top", value: Gains.addGain(30000, 6000), expected: 32768 },
                { tag: "addGain bottom", value: Gains.addGain(-30000, -6000), expected: -32767 },
                { tag: "fraction unrounded", value: Gains.MINUS_POINT_1_DB, expected: -25.6 },
                { tag: "1.5 dB", value: Gains.MINUS_1_POINT_5_DB, expected: -384 },
                { tag: "offset 0 dB", value: Gains.ZERO_DB_OFFSET_B, expected: 32768 },
                { tag: "offset +0.1 dB", value: Gains.PLUS_ZERO_POINT_ONE_DB_OFFSET_B, expected: 32793.6 },
                { tag: "offset -2.5 dB", value: Gains.MINUS_2_POINT_5_DB_OFFSET_B, expected: 32128 },
                { tag: "offset +5 dB twice", value: Gains.PLUS_FIVE_DB_OFFSET_B, expected: Gains.PLUS_5_DB_OFFSET_B },
                { tag: "offset +80 dB", value: Gains.PLUS_EIGHTY_DB_OFFSET_B, expected: 53248 },
                { tag: "offset -inf", value: Gains.MINUS_INFINITY_OFFSET_B, expected: 0 },
                { tag: "+24.08 dB", value: Gains.TWENTY_FOUR_POINT_08_DB, expected: 6164.48 },
                { tag: "-100 dB", value: Gains.MINUS_100_DB, expected: -25600 },
            ]
        }

        function test_gainScript(data) {
            fuzzyCompare(data.value, data.expected, 1e-9)
        }

        function knobCentre(fader) {
            return { x: fader.width / 2, y: fader.knob.y + fader.knobHeight / 2 }
        }

        function test_singleTapGivesSingleClickAfterRelease() {
            const fader = createTemporaryObject(faderMeter, mainWindow)
            const single = spy(fader, "singleClick")
            const doubled = spy(fader, "doubleClicked")
            const c = knobCentre(fader)
            mouseClick(fader, c.x, c.y)
            wait(120)
            compare(single.count, 0)
            tryCompare(single, "count", 1, 1000)
            compare(doubled.count, 0)
        }

        function test_twoQuickPressesGiveDoubleClickOnly() {
            const fader = createTemporaryObject(faderMeter, mainWindow)
            const single = spy(fader, "singleClick")
            const doubled = spy(fader, "doubleClicked")
            const c = knobCentre(fader)
            mouseClick(fader, c.x, c.y)
            wait(60)
            mouseClick(fader, c.x, c.y)
            compare(doubled.count, 1)
            wait(500)
            compare(single.count, 0)
        }

        function test_secondPressLateAfterFirstPressStartsANewCount() {
            const fader = createTemporaryObject(faderMeter, mainWindow)
            const single = spy(fader, "singleClick")
            const doubled = spy(fader, "doubleClicked")
            const c = knobCentre(fader)
            mousePress(fader, c.x, c.y)
            wait(200)
            mouseRelease(fader, c.x, c.y)
            wait(100) // 300 ms after the first press, 100 ms after its release
            mouseClick(fader, c.x, c.y)
            compare(doubled.count, 0)
            compare(single.count, 0)
            // The second tap counts on its own.
            tryCompare(single, "count", 1, 1000)
            compare(doubled.count, 0)
        }

        function test_holdActivatesAndFirstMoveIsOnePixel() {
            const driver = createTemporaryObject(floatDriver, testCase, { floatValue: 0.5 })
            const fader = createTemporaryObject(faderMeter, mainWindow, { faderDriver: driver })
            const c = knobCentre(fader)
            mousePress(fader, c.x, c.y)
            verify(!fader.faderActiveFlag)
            tryVerify(() => fader.faderActiveFlag, 1000)
            mouseMove(fader, c.x, c.y - 30, -1, Qt.LeftButton)
            // 1 pixel of 240 of travel.
            fuzzyCompare(driver.floatValue, 0.5 + 1 / 240, 1e-6)
            mouseRelease(fader, c.x, c.y - 30)
            verify(!fader.faderActiveFlag)
        }

        function test_sidewaysDistanceSlowsTheFader() {
            const driver = createTemporaryObject(floatDriver, testCase, { floatValue: 0.5 })
            const fader = createTemporaryObject(faderMeter, mainWindow, { faderDriver: driver, disableSwipes: false })
            const c = knobCentre(fader)
            const eighth = mainWindow.width / 8
            mousePress(fader, c.x, c.y)
            tryVerify(() => fader.faderActiveFlag, 1000)
            mouseMove(fader, c.x + eighth, c.y - 1, -1, Qt.LeftButton)
            mouseMove(fader, c.x + eighth, c.y - 21, -1, Qt.LeftButton)
            fuzzyCompare(fader.scalingFactor, 0.5, 1e-6)
            // Half a pixel for the first step, ten for the twenty pixels.
            fuzzyCompare(driver.floatValue, 0.5 + 10.5 / 240, 1e-6)
            mouseRelease(fader, c.x + eighth, c.y - 21)
        }

        function test_thresholdRatio() {
            const fader = createTemporaryObject(faderMeter, mainWindow, { disableSwipes: false, pressAndHoldInterval: 5000 })
            const c = knobCentre(fader)
            mousePress(fader, c.x, c.y)
            mouseMove(fader, c.x + 20, c.y - 12, -1, Qt.LeftButton)
            verify(!fader.faderActiveFlag)
            mouseRelease(fader, c.x + 20, c.y - 12)

            const holder = createTemporaryObject(interactionArea, mainWindow)
            holder.area.pressAndHoldInterval = 5000
            mousePress(holder, 40, 270)
            mouseMove(holder, 60, 258, -1, Qt.LeftButton)
            verify(holder.area.faderActiveFlag)
            mouseRelease(holder, 60, 258)
            // Ten pixels straight up activate it too.
            mousePress(holder, 40, 270)
            mouseMove(holder, 40, 260, -1, Qt.LeftButton)
            verify(holder.area.faderActiveFlag)
            mouseRelease(holder, 40, 260)
        }

        function test_endStopsWriteExactValues() {
            const driver = createTemporaryObject(floatDriver, testCase, { floatValue: 0.5 })
            const fader = createTemporaryObject(faderMeter, mainWindow, { faderDriver: driver, faderYThreshold: 2 })
            let c = knobCentre(fader)
            mousePress(fader, c.x, c.y)
            for (let dy = 5; dy <= 400; dy += 5)
                mouseMove(fader, c.x, c.y - dy, -1, Qt.LeftButton)
            mouseRelease(fader, c.x, c.y - 400)
            compare(driver.floatValue, 1.0)
            compare(fader.knob.y, 0)
            wait(300)
            c = knobCentre(fader)
            mousePress(fader, c.x, c.y)
            for (let dy = 5; dy <= 400; dy += 5)
                mouseMove(fader, c.x, c.y + dy, -1, Qt.LeftButton)
            mouseRelease(fader, c.x, c.y + 400)
            compare(driver.floatValue, 0.0)
            compare(fader.knob.y, 240)
        }

        function test_knobFollowsTheDriver() {
            const driver = createTemporaryObject(floatDriver, testCase, { floatValue: 0.3 })
            const fader = createTemporaryObject(faderMeter, mainWindow, { faderDriver: driver })
            compare(fader.knob.y, Math.round(240 * 0.7))
            compare(findChild(fader, "faderMeterClip").knobYPos, fader.knob.y)
        }

        function test_missingDriversRestOnDefaults() {
            const fader = createTemporaryObject(faderMeter, mainWindow, { faderDriver: null, meterDriver: undefined })
            compare(fader.knob.y, 240)
            compare(fader.meterValue, 0)
            const m = createTemporaryObject(meter, mainWindow, { driver: null })
            compare(m.meterValue, 0)
        }

        function test_meterCover_data() {
            return [
                { tag: "-40 dB", gain: -40 * 256, clip: 200 },
                { tag: "below", gain: -60 * 256, clip: 200 },
                { tag: "+18 dB", gain: 18 * 256, clip: 0 },
                { tag: "above", gain: 30 * 256, clip: 0 },
                { tag: "middle", gain: -11 * 256, clip: 100 },
            ]
        }

        function test_meterCover(data) {
            const driver = createTemporaryObject(meterDriver, testCase, { gain: data.gain })
            const m = createTemporaryObject(meter, mainWindow, { driver: driver })
            fuzzyCompare(m.clipRectangle.clipHeight, data.clip, 1e-3)
        }

        function test_meterRestsWhileMeteringIsOff() {
            const driver = createTemporaryObject(meterDriver, testCase, { gain: -5 * 256 })
            const m = createTemporaryObject(meter, mainWindow, { driver: driver })
            const fader = createTemporaryObject(faderMeter, mainWindow, { meterDriver: driver })
            compare(m.meterValue, -5 * 256)
            compare(fader.meterValue, -5 * 256)
            fader.visible = false
            driver.gain = -7 * 256
            compare(fader.meterValue, -5 * 256) // hidden: keeps its last level
            fader.visible = true
            compare(fader.meterValue, -7 * 256)
            GuiSettings.metersEnabled = false
            compare(m.meterValue, -40 * 256)
            compare(fader.meterValue, -40 * 256)
            GuiSettings.metersEnabled = true
            compare(fader.meterValue, -7 * 256)
        }

        function test_grMeterGrowsDownFromTheTop() {
            const driver = createTemporaryObject(meterDriver, testCase, { gain: -10 * 256 })
            const m = createTemporaryObject(grMeter, mainWindow, { driver: driver })
            verify(m.clipRectangle.invertY)
            // A third of the range reduced: the bottom two thirds stay covered.
            fuzzyCompare(m.clipRectangle.clipHeight, 200 * 2 / 3, 1e-3)
        }

        function test_colourScaleStops() {
            const m = createTemporaryObject(meter, mainWindow)
            fuzzyCompare(m.stopPosition(2), 4.5 / 58, 1e-9)
            compare(m.stopPosition(5), 1)
            // The blue stop lies below the range and changes nothing.
            compare(m.stopColor(6), m.stopColor(5))
            m.meterMinDb = -82
            fuzzyCompare(m.stopPosition(6), 90 / 100, 1e-9)
            compare(m.stopColor(6), "#0064ff")
        }

        // Meters of one range share one colour scale, whose stops follow that range.
        function test_colourScaleShared() {
            const a = createTemporaryObject(meter, mainWindow)
            const b = createTemporaryObject(meter, mainWindow)
            verify(a.gradient !== null)
            compare(a.gradient, b.gradient)
            b.meterMinDb = -82
            verify(b.gradient !== a.gradient)
            fuzzyCompare(b.gradient.stops[6].position, 90 / 100, 1e-9)
            compare(b.gradient.stops[6].color, Qt.color("#0064ff"))
            compare(a.gradient.stops[6].color, a.gradient.stops[5].color)
            b.meterMinDb = -40
            compare(b.gradient, a.gradient)
            b.showColourScale = false
            compare(b.gradient, null)
        }

        function test_ledMeterOffset() {
            const driver = createTemporaryObject(meterDriver, testCase, { gain: -25 * 256 })
            const leds = createTemporaryObject(ledMeter, mainWindow, {
                driver: driver, driverOffset: 18,
                valuemodel: [{ value: -20, ledIndex: 0 }, { value: -7, ledIndex: 0 }, { value: -6, ledIndex: 0 }, { value: 0, ledIndex: 0 }],
                ledModel: [{ ledOff: "", ledOn: "" }] })
            compare(findChild(leds, "led0").lit, true)
            compare(findChild(leds, "led1").lit, true)
            compare(findChild(leds, "led2").lit, false)
            compare(findChild(leds, "led3").lit, false)
        }

        function test_meterScaleLabels() {
            const scale = createTemporaryObject(meterScale, mainWindow)
            const pk = findChild(scale, "scaleLabelPk")
            verify(pk)
            compare(pk.y + pk.height / 2, 1)
            verify(findChild(scale, "scaleLabel40"))
            verify(!findChild(scale, "scaleLabel50"))
            const zero = findChild(scale, "scaleLabel0")
            fuzzyCompare(zero.y + zero.height / 2, 1 + (18 / 58) * 200, 1e-6)
        }

        function test_faderScaleTexts() {
            const fader = createTemporaryObject(faderMeter, mainWindow)
            const scale = findChild(fader, "faderScale")
            const onMeter = findChild(fader, "meterScale")
            compare(scale.labels, ["10", "5", "0", "5", "10", "20", "30", "40", "\u221E"])
            compare(onMeter.labels, ["10", "5", "0", "5", "10", "20", "30"])
            fader.useMidiScale = true
            compare(scale.labels, ["127", "111", "95", "79", "63", "47", "31", "15", "0"])
            compare(scale.zeroDbTick, -1)
            compare(onMeter.labels.length, 7)
            fader.scaleVisible = false
            verify(!scale.visible && !onMeter.visible)
        }

        // Each label between the fader's left edge and the knob, centred on the knob-centre
        // position of its level by the driver's law; the ticks as wide as the knob.
        function test_faderScalePositions_data() {
            return [
                { tag: "default driver", driver: null, zeroAt: 100 / 110 },
                { tag: "driver at a half", driver: floatDriver, zeroAt: 0.5 },
            ]
        }

        function test_faderScalePositions(data) {
            const driver = data.driver ? createTemporaryObject(data.driver, testCase) : null
            const fader = createTemporaryObject(faderMeter, mainWindow, { faderDriver: driver })
            const scale = findChild(fader, "faderScale")
            const travel = fader.maxFaderYPosition - fader.minFaderYPosition
            const zeroCentre = fader.minFaderYPosition + (1 - data.zeroAt) * travel + fader.knobHeight / 2
            const box = scale.labelBoxes[2]
            compare(box.x, 0)
            compare(box.width, fader.knob.x)
            compare(box.height, fader.fontPixelSize)
            fuzzyCompare(box.y + box.height / 2, zeroCentre, 1e-6)
            compare(scale.zeroDbTick, 2)
            const tick = scale.tickRects[2]
            compare(tick.x, (fader.knob.x + 1.5 * fader.fontPixelSize) / 2)
            compare(tick.y, Math.round(zeroCentre))
            compare(tick.width, fader.knobWidth)
            compare(tick.height, 1)
            // A wider fader moves the knob, the labels' boxes and the ticks with it.
            fader.width = 120
            compare(scale.labelBoxes[2].width, fader.knob.x)
            compare(scale.tickRects[2].width, fader.knobWidth)
            // A larger font makes taller boxes on the same centres.
            fader.fontPixelSize = 16
            compare(scale.labelBoxes[2].height, 16)
            fuzzyCompare(scale.labelBoxes[2].y + 8, zeroCentre, 1e-6)
        }

        // The meter's labels centred on their levels across the meter, strictly inside its range.
        function test_meterScalePositions() {
            const fader = createTemporaryObject(faderMeter, mainWindow)
            const onMeter = findChild(fader, "meterScale")
            const column = findChild(fader, "meterColumn")
            compare(onMeter.width, column.width)
            const zero = onMeter.labelBoxes[2]
            fuzzyCompare(zero.y + zero.height / 2, (18 / 58) * column.height, 1e-6)
            compare(zero.width, column.width)
            fader.meterMaxDb = 10
            compare(onMeter.labels, ["5", "0", "5", "10", "20", "30"])
        }
    }
}
