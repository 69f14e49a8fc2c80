import QtQuick
import QtTest
import GuiSettingsSingleton 1.0
import "qrc:/"

// Rotaries and range bars: each turns a drag into a value, incrementally from the
// driver's value at the start of the gesture.
MainWindowStub {
    id: mainWindow

    Component { id: rotary; ImageRotaryControl { x: 100; y: 100; width: 100; height: 100 } }
    Component {
        id: limitedRotary
        ImageRotaryControl { x: 100; y: 100; width: 100; height: 100; function validate(v) { return Math.min(v, 0.1) } }
    }
    Component { id: rotarySwitch; ImageRotarySwitch { x: 100; y: 100; width: 100; height: 100; positionCount: 3 } }
    Component { id: range; RangeControl { x: 100; y: 300; width: 200; height: 60 } }
    Component { id: imageRange; ImageRangeControl { x: 100; y: 400; width: 200; height: 60 } }
    Component { id: floatDriver; QtObject { property real floatValue: 0 } }
    Component { id: valueDriver; QtObject { property var value: 0 } }
    Component { id: signalSpy; SignalSpy {} }

    TestCase {
        id: testCase
        name: "Rotaries"
        when: windowShown

        function init() {
            failOnWarning(/.?/)
        }

        function spy(target, signalName) {
            return createTemporaryObject(signalSpy, testCase, { target: target, signalName: signalName })
        }

        function drag(item, steps) {
            let x = item.width / 2
            let y = item.height / 2
            mousePress(item, x, y)
            for (const s of steps) {
                x += s[0]
                y += s[1]
                mouseMove(item, x, y, -1, Qt.LeftButton)
            }
            mouseRelease(item, x, y)
        }

        function test_rotaryDrag_data() {
            return [
                { tag: "right 100", steps: [[50, 0], [50, 0]], expected: 0.25 },
                { tag: "vertical part counts", steps: [[30, -40]], expected: 0.1 },
                { tag: "left from zero stays", steps: [[-40, 0]], expected: 0 },
                { tag: "far right stops at 1", steps: [[300, 0], [300, 0]], expected: 1 },
            ]
        }

        function test_rotaryDrag(data) {
            const driver = createTemporaryObject(floatDriver, testCase)
            const knob = createTemporaryObject(rotary, mainWindow, { driver: driver })
            drag(knob, data.steps)
            fuzzyCompare(driver.floatValue, data.expected, 1e-6)
            verify(!knob.active)
        }

        function test_rotaryStepsKeepTheRunningValue() {
            const knob = createTemporaryObject(rotary, mainWindow, { step: 5 })
            compare(knob.quantise(0.33), 0.4)
            compare(knob.quantise(0.29), 0.2)
            const driver = createTemporaryObject(floatDriver, testCase)
            knob.driver = driver
            // 0.125 then 0.25 of running value: both written as 0.2, the second from the
            // unquantised 0.125.
            mousePress(knob, 50, 50)
            mouseMove(knob, 100, 50, -1, Qt.LeftButton)
            fuzzyCompare(driver.floatValue, 0.2, 1e-9)
            mouseMove(knob, 150, 50, -1, Qt.LeftButton)
            fuzzyCompare(driver.floatValue, 0.2, 1e-9)
            mouseMove(knob, 180, 50, -1, Qt.LeftButton)
            fuzzyCompare(driver.floatValue, 0.4, 1e-9)
            mouseRelease(knob, 180, 50)
        }

        function test_rotaryValidateHook() {
            const driver = createTemporaryObject(floatDriver, testCase)
            const knob = createTemporaryObject(limitedRotary, mainWindow, { driver: driver })
            drag(knob, [[100, 0]])
            fuzzyCompare(driver.floatValue, 0.1, 1e-9)
        }

        function test_rotarySwitchHysteresis() {
            const driver = createTemporaryObject(valueDriver, testCase)
            const sw = createTemporaryObject(rotarySwitch, mainWindow, { driver: driver })
            const written = spy(driver, "valueChanged")
            mousePress(sw, 10, 50)
            mouseMove(sw, 109, 50, -1, Qt.LeftButton) // running 0.2475
            compare(driver.value, 0)
            mouseMove(sw, 110, 50, -1, Qt.LeftButton) // 0.25
            compare(driver.value, 1)
            // Back below 0.25 but above 0.25 - 1/30: stays at 1.
            mouseMove(sw, 100, 50, -1, Qt.LeftButton) // 0.225
            compare(driver.value, 1)
            mouseMove(sw, 96, 50, -1, Qt.LeftButton) // 0.215
            compare(driver.value, 0)
            mouseRelease(sw, 96, 50)
            compare(written.count, 2)
            compare(sw.angle, 0 / 2 * 270 - 45 - 90)
        }

        function test_rotarySwitchValueModel() {
            const driver = createTemporaryObject(valueDriver, testCase, { value: 7 })
            const sw = createTemporaryObject(rotarySwitch, mainWindow,
                                             { driver: driver, valueModel: [{ value: 0 }, { value: 5 }, { value: 9 }] })
            compare(sw.shownPosition, 1)
            driver.value = 3
            compare(sw.shownPosition, 0)
            mousePress(sw, 10, 50)
            mouseMove(sw, 210, 50, -1, Qt.LeftButton)
            compare(driver.value, 5)
            mouseRelease(sw, 210, 50)
        }

        function test_rangeStepSize() {
            const driver = createTemporaryObject(valueDriver, testCase)
            const bar = createTemporaryObject(range, mainWindow, { driver: driver, valueMax: 100, stepSize: 5 })
            const fromInteraction = spy(bar, "valueFromInteraction")
            const focus = spy(bar, "mouseFocus")
            // 0.33 of the range: 264 pixels over 800.
            mousePress(bar, 10, 30)
            verify(bar.active)
            mouseMove(bar, 274, 30, -1, Qt.LeftButton)
            compare(driver.value, 30)
            fuzzyCompare(fromInteraction.signalArguments[0][0], 33, 1e-9)
            mouseRelease(bar, 274, 30)
            compare(focus.count, 2)
            compare(focus.signalArguments[1][0], false)
            verify(!bar.active)
        }

        function test_rangeSendZeroOnMin() {
            const driver = createTemporaryObject(valueDriver, testCase, { value: 20 })
            const bar = createTemporaryObject(range, mainWindow,
                                              { driver: driver, valueMin: 10, valueMax: 110, sendZeroOnMin: true })
            mousePress(bar, 150, 30)
            mouseMove(bar, 50, 30, -1, Qt.LeftButton) // -0.125: reaches the end
            compare(driver.value, 10)
            mouseMove(bar, 40, 30, -1, Qt.LeftButton)
            compare(driver.value, 0)
            mouseRelease(bar, 40, 30)
        }

        function test_rangeVerticalDragChangesNothing() {
            const driver = createTemporaryObject(valueDriver, testCase, { value: 0.5 })
            const bar = createTemporaryObject(range, mainWindow, { driver: driver })
            const written = spy(driver, "valueChanged")
            mousePress(bar, 100, 30)
            mouseMove(bar, 110, 50, -1, Qt.LeftButton) // |dx| = |dy| / 2
            mouseRelease(bar, 110, 50)
            compare(written.count, 0)
        }

        function test_rangeFineControlFarBelow() {
            const driver = createTemporaryObject(valueDriver, testCase)
            const bar = createTemporaryObject(range, mainWindow, { driver: driver })
            // Two heights below the centre line: half speed.
            mousePress(bar, 10, 30)
            mouseMove(bar, 20, 150, -1, Qt.LeftButton) // too steep, nothing
            mouseMove(bar, 180, 150, -1, Qt.LeftButton)
            fuzzyCompare(driver.value, 160 * 0.5 / 800, 1e-9)
            mouseRelease(bar, 180, 150)
        }

        function test_rangeCcDriverAndBar() {
            const cc = createTemporaryObject(floatDriver, testCase, { floatValue: 0.5 })
            const driver = createTemporaryObject(valueDriver, testCase, { value: 1 })
            const bar = createTemporaryObject(range, mainWindow, { driver: driver, ccDriver: cc, radius: 6 })
            const rangeBar = findChild(bar, "rangeBar")
            compare(rangeBar.width, 0.5 * (200 - 4))
            compare(rangeBar.height, 12)
            drag(bar, [[80, 0]])
            fuzzyCompare(cc.floatValue, 0.6, 1e-9)
            compare(driver.value, 1)
        }

        function test_rangeWithoutDriver() {
            const bar = createTemporaryObject(range, mainWindow, { driver: null })
            compare(findChild(bar, "rangeBar").width, 0)
            drag(bar, [[80, 0]])
        }

        function test_imageRangeTapAndThreshold() {
            const driver = createTemporaryObject(valueDriver, testCase)
            const bar = createTemporaryObject(imageRange, mainWindow, { driver: driver })
            const clicked = spy(bar, "buttonClicked")
            const written = spy(driver, "valueChanged")
            mouseClick(bar, 100, 30)
            compare(clicked.count, 1)
            compare(written.count, 0)
            drag(bar, [[1, 0]])
            compare(clicked.count, 1)
            compare(written.count, 1)
            bar.deltaThreshold = 10
            drag(bar, [[5, 0], [4, 0]])
            compare(clicked.count, 2)
            compare(written.count, 1)
        }
    }
}
