import QtQuick
import QtTest
import "qrc:/"

// The switches: each shows its driver's value and writes it only on a tap.
MainWindowStub {
    id: mainWindow

    Component { id: toggleSwitch; ToggleSwitch { x: 10; y: 10; width: 40; height: 100 } }
    Component { id: imageToggle; ImageToggleSwitch { x: 10; y: 10; width: 64; height: 64;
                                                     imageOn: "qrc:/HelpIcon"; imageOff: "qrc:/RefreshIcon" } }
    Component { id: boundedToggle; ImageToggleSwitchWithBounds { image_x: 100; image_y: 100 } }
    Component { id: toggleControl; ToggleSwitchControl { y: 10; title: "Phantom" } }
    Component { id: cycleSwitch; CycleImageSwitch { x: 10; y: 10; width: 60; height: 60;
                                                    switchModel: [ { driverVal: 0, image: "qrc:/HelpIcon" },
                                                                   { driverVal: 5, image: "qrc:/RefreshIcon" },
                                                                   { driverVal: 7, image: "qrc:/Logo" } ] } }
    Component { id: radioStrip; RadioButtonStrip { x: 10; y: 10; width: 300; height: 50 } }
    Component { id: dualToggle; DualToggleButton { x: 10; y: 10; width: 200; height: 140 } }
    Component { id: swipeButton; SwipeButton { x: 400; y: 300; width: 100; height: 60 } }
    Component { id: intDriver; QtObject { property int value: 0 } }
    Component { id: signalSpy; SignalSpy {} }

    ListModel {
        id: stripModel
        ListElement { driverVal: 1; switchOn: "qrc:/HelpIcon"; switchOff: "qrc:/RefreshIcon"; switchAll: "qrc:/Logo" }
        ListElement { driverVal: 2; switchOn: "qrc:/HelpIcon"; switchOff: "qrc:/RefreshIcon"; switchAll: "" }
        ListElement { driverVal: 3; switchOn: "qrc:/HelpIcon"; switchOff: "qrc:/RefreshIcon"; switchAll: "" }
    }

    TestCase {
        id: testCase
        name: "Switches"
        when: windowShown

        function init() {
            failOnWarning(/.?/)
        }

        function spy(target, signalName) {
            return createTemporaryObject(signalSpy, testCase, { target: target, signalName: signalName })
        }

        function driver(value) {
            return createTemporaryObject(intDriver, testCase, { value: value })
        }

        function test_toggleSwitchFxValuesState_data() {
            return [
                { tag: "first value", value: 6, state: "off" },
                { tag: "second value", value: 9, state: "on" },
                { tag: "any other", value: 3, state: "on" },
            ]
        }

        function test_toggleSwitchFxValuesState(data) {
            const toggle = createTemporaryObject(toggleSwitch, mainWindow, { driver: driver(data.value),
                                                                            fxValues: [6, 9] })
            compare(toggle.state, data.state)
        }

        function test_toggleSwitchWrites_data() {
            return [
                { tag: "fx off", fx: [6, 9], value: 6, written: 9 },
                { tag: "fx on", fx: [6, 9], value: 9, written: 6 },
                { tag: "fx other", fx: [6, 9], value: 2, written: 6 },
                { tag: "plain off", fx: null, value: 0, written: 1 },
                { tag: "plain on", fx: null, value: 4, written: 0 },
            ]
        }

        function test_toggleSwitchWrites(data) {
            const d = driver(data.value)
            const toggle = createTemporaryObject(toggleSwitch, mainWindow, { driver: d, fxValues: data.fx })
            const pressed = spy(toggle, "pressedSignal")
            mouseClick(toggle)
            compare(d.value, data.written)
            compare(pressed.count, 1)
        }

        // The latch is W - 2m wide and min(W - 2m, (H - 2m) / 2) high, m twice the border.
        function test_toggleSwitchLatch() {
            const toggle = createTemporaryObject(toggleSwitch, mainWindow)
            const latch = findChild(toggle, "latch")
            compare(Qt.rect(latch.x, latch.y, latch.width, latch.height), Qt.rect(2, 62, 36, 36))
            mouseClick(toggle)
            verify(toggle.up)
            compare(latch.y, 2)
            toggle.upIsOn = false
            compare(latch.y, 62)
            toggle.isVertical = false
            toggle.width = 100
            toggle.height = 40
            // On and upIsOn false: not up, so at the right.
            compare(Qt.rect(latch.x, latch.y, latch.width, latch.height), Qt.rect(62, 2, 36, 36))
            toggle.driver.value = 0
            compare(latch.x, 2)
        }

        function test_toggleSwitchDefaultDriverValue() {
            const toggle = createTemporaryObject(toggleSwitch, mainWindow, { defaultDriverValue: 1 })
            compare(toggle.state, "on")
        }

        function test_imageToggleSwitchImages() {
            const toggle = createTemporaryObject(imageToggle, mainWindow)
            const image = findChild(toggle, "image")
            // Off and upIsOn: not up, so the "on" image.
            compare(image.source, Qt.url("qrc:/HelpIcon"))
            mouseClick(toggle)
            compare(image.source, Qt.url("qrc:/RefreshIcon"))
        }

        function test_imageToggleSwitchWithBounds() {
            const toggle = createTemporaryObject(boundedToggle, mainWindow)
            const margin = 0.01 * mainWindow.width
            compare(toggle.boundingSize, margin)
            compare(Qt.rect(toggle.x, toggle.y, toggle.width, toggle.height),
                    Qt.rect(100 - margin, 100 - margin, 128 + 2 * margin, 64 + 2 * margin))
            const image = findChild(toggle, "image")
            compare(Qt.rect(image.x, image.y, image.width, image.height), Qt.rect(margin, margin, 128, 64))
            // A tap in the margin counts.
            mouseClick(toggle, 2, 2)
            compare(toggle.state, "on")
        }

        function test_toggleSwitchControlWritesTheState() {
            const d = driver(0)
            const control = createTemporaryObject(toggleControl, mainWindow, { driver: d })
            const toggle = findChild(control, "toggle")
            compare(toggle.width, 140)
            compare(toggle.height, 70)
            compare(control.width, mainWindow.width)
            mouseClick(toggle)
            compare(d.value, 1)
            compare(control.state, "on")
            mouseClick(toggle)
            compare(d.value, 0)
            compare(control.state, "off")
            // Horizontal with upIsOn false: the latch sits at the right while on.
            mouseClick(toggle)
            const latch = findChild(toggle, "latch")
            compare(latch.x + latch.width, toggle.width - 2)
        }

        function test_cycleImageSwitch_data() {
            return [
                { tag: "forward", value: 0, reverse: false, shown: 0, written: 5 },
                { tag: "wraps at the end", value: 7, reverse: false, shown: 2, written: 0 },
                { tag: "reverse wraps at the start", value: 0, reverse: true, shown: 0, written: 7 },
                { tag: "reverse", value: 7, reverse: true, shown: 2, written: 5 },
                { tag: "unknown value", value: 3, reverse: false, shown: 0, written: 5 },
            ]
        }

        function test_cycleImageSwitch(data) {
            const d = driver(data.value)
            const cycle = createTemporaryObject(cycleSwitch, mainWindow, { driver: d, reverseCycle: data.reverse })
            compare(cycle.selectedIndex, data.shown)
            compare(findChild(cycle, "image").source, Qt.url(cycle.switchModel[data.shown].image))
            mouseClick(cycle)
            compare(d.value, data.written)
            compare(cycle.selectedIndex, cycle.indexOfValue(data.written, 3))
        }

        function test_radioButtonStrip() {
            const d = driver(2)
            const strip = createTemporaryObject(radioStrip, mainWindow, { driver: d, model: stripModel })
            const images = [0, 1, 2].map(i => findChild(findChild(strip, "cell" + i), "image"))
            compare(findChild(strip, "cell1").x, 100)
            compare(images.map(i => i.source.toString()), ["qrc:/RefreshIcon", "qrc:/HelpIcon", "qrc:/RefreshIcon"])
            strip.forceAllOn = true
            compare(images.map(i => i.source.toString()), ["qrc:/Logo", "qrc:/HelpIcon", "qrc:/HelpIcon"])
            mouseClick(findChild(strip, "cell2"))
            verify(!strip.forceAllOn)
            compare(d.value, 3)
            compare(images.map(i => i.source.toString()), ["qrc:/RefreshIcon", "qrc:/RefreshIcon", "qrc:/HelpIcon"])
            strip.pressClearsForceAllOn = false
            strip.forceAllOn = true
            mouseClick(findChild(strip, "cell0"))
            verify(strip.forceAllOn)
            compare(d.value, 1)
        }

        function test_dualToggleButton_data() {
            return [
                { tag: "plain 0", inverse: false, value: 0, aSelected: true, toggled: true },
                { tag: "plain 1", inverse: false, value: 1, aSelected: false, toggled: false },
                { tag: "inverse 1", inverse: true, value: 1, aSelected: true, toggled: 0 },
                { tag: "inverse 0", inverse: true, value: 0, aSelected: false, toggled: 1 },
            ]
        }

        function test_dualToggleButton(data) {
            const d = driver(data.value)
            const toggle = createTemporaryObject(dualToggle, mainWindow, { driver: d, inverse: data.inverse })
            const toggled = spy(toggle, "toggle")
            const regionA = findChild(toggle, "regionA")
            const regionB = findChild(toggle, "regionB")
            compare(regionA.selected, data.aSelected)
            compare(regionB.selected, !data.aSelected)
            verify((regionA.z > regionB.z) === data.aSelected)
            // The two regions overlap by two pixels.
            compare(regionA.y + regionA.height - regionB.y, 2)
            mouseClick(toggle, 20, 120)
            compare(toggled.count, 1)
            compare(toggled.signalArguments[0][0], data.toggled)
            compare(d.value, data.value)
        }

        function test_dualToggleLabels() {
            const toggle = createTemporaryObject(dualToggle, mainWindow)
            const labels = [findChild(findChild(toggle, "regionA"), "label"), findChild(findChild(toggle, "regionB"), "label")]
            compare(labels.map(l => l.text), ["Factory", "User"])
            compare(labels[0].color, Qt.color("#222222"))
            compare(labels[1].color, Qt.color("white"))
            toggle.landscape = true
            const regionB = findChild(toggle, "regionB")
            compare(regionB.x, 99)
            compare(regionB.height, 140)
        }

        function drag(button, dy) {
            const x = button.x + button.width / 2
            const y = button.y + button.height / 2
            mousePress(mainWindow, x, y)
            const steps = 10
            for (let i = 1; i <= steps; ++i)
                mouseMove(mainWindow, x, y + dy * i / steps)
            mouseRelease(mainWindow, x, y + dy)
        }

        function test_swipeButton_data() {
            return [
                { tag: "up 101", dy: -101, signalName: "swipeUpSignal" },
                { tag: "up 100", dy: -100, signalName: "swipeNoneSignal" },
                { tag: "down 101", dy: 101, signalName: "swipeDownSignal" },
                { tag: "down 100", dy: 100, signalName: "swipeNoneSignal" },
            ]
        }

        function test_swipeButton(data) {
            const button = createTemporaryObject(swipeButton, mainWindow)
            const spies = ["swipeUpSignal", "swipeDownSignal", "swipeNoneSignal"].map(name => spy(button, name))
            drag(button, data.dy)
            compare(button.y, 300 + data.dy)
            for (const s of spies)
                compare(s.count, s.signalName === data.signalName ? 1 : 0, s.signalName)
            verify(!button.dragging)
        }

        function test_swipeButtonReachesBeyondItself() {
            const button = createTemporaryObject(swipeButton, mainWindow)
            const area = findChild(button, "mouseArea")
            compare(area.width, 200)
            button.seperateClickRegions = true
            compare(area.width, 100)
        }

        function test_swipeButtonClickRegions_data() {
            return [
                { tag: "top", y: 5, signalName: "clickTopSignal" },
                { tag: "middle", y: 30, signalName: "clickMiddleSignal" },
                { tag: "bottom", y: 55, signalName: "clickBottomSignal" },
            ]
        }

        function test_swipeButtonClickRegions(data) {
            const button = createTemporaryObject(swipeButton, mainWindow, { seperateClickRegions: true })
            const spies = ["clickTopSignal", "clickMiddleSignal", "clickBottomSignal", "swipeNoneSignal"]
                .map(name => spy(button, name))
            mouseMove(button, 40, data.y)
            mouseMove(button, 50, data.y)
            compare(button.hoverRegion, data.tag === "top" ? 1 : data.tag === "middle" ? 2 : 3)
            mouseClick(button, 50, data.y)
            for (const s of spies)
                compare(s.count, s.signalName === data.signalName ? 1 : 0, s.signalName)
            compare(button.hoverRegion, 0)
        }

        function test_missingDriverWritesNothing_data() {
            return [
                { tag: "toggle", component: toggleSwitch },
                { tag: "image toggle", component: imageToggle },
                { tag: "cycle", component: cycleSwitch },
                { tag: "dual", component: dualToggle },
                { tag: "strip", component: radioStrip, props: { model: stripModel } },
            ]
        }

        function test_missingDriverWritesNothing(data) {
            for (const missing of [null, undefined]) {
                const control = createTemporaryObject(data.component, mainWindow, data.props || {})
                control.driver = missing
                if (control.state !== undefined && control.state !== "")
                    compare(control.state, "off")
                mouseClick(control, 5, 5)
                compare(control.driver, missing === null ? null : undefined)
            }
        }
    }
}
