import QtQuick
import QtTest
import GuiSettingsSingleton 1.0
import "qrc:/"

// The two-state buttons: each shows its driver and writes it only on a tap.
MainWindowStub {
    id: mainWindow

    Component { id: latching; LatchingButton { x: 10; y: 10; width: 200; height: 70; text: "Mute" } }
    Component { id: ledButton; TZLEDButton { x: 10; y: 10; width: 100; height: 100 } }
    Component { id: imageButton; ImageButton { x: 10; y: 10; width: 200; height: 50 } }
    Component { id: memberButton; MemberLatchingButton { x: 10; y: 10; width: 100; height: 50 } }
    Component { id: holdButton; LatchingHoldButton { x: 10; y: 10; width: 100; height: 50; holdTime: 100 } }
    Component { id: radioCombo; RadioButtonCombo { x: 10; y: 10 } }
    Component { id: withLabel; ButtonWithLabel { x: 10; y: 200 } }
    Component { id: intDriver; QtObject { property int value: 0 } }
    Component { id: signalSpy; SignalSpy {} }

    TestCase {
        id: testCase
        name: "LatchingButtons"
        when: windowShown

        function init() {
            failOnWarning(/.?/)
        }

        function spy(target, signalName) {
            return createTemporaryObject(signalSpy, testCase, { target: target, signalName: signalName })
        }

        function test_unboundLatchingButtonTogglesItsOwnDriver() {
            const button = createTemporaryObject(latching, mainWindow)
            const clicked = spy(button, "clicked")
            compare(button.state, "off")
            compare(button.offOnText(), "Off")
            verify(!findChild(button, "latch").visible)
            mouseClick(button)
            compare(button.state, "on")
            compare(button.driver.value, true)
            compare(button.offOnText(), "On")
            verify(findChild(button, "latch").visible)
            mouseClick(button)
            compare(button.state, "off")
            compare(button.driver.value, false)
            compare(clicked.count, 2)
        }

        function test_initialValue() {
            const button = createTemporaryObject(latching, mainWindow, { initialValue: true })
            verify(button.on)
        }

        function test_boundDriverIsWrittenOnlyOnATap() {
            const driver = createTemporaryObject(intDriver, testCase)
            const button = createTemporaryObject(latching, mainWindow, { driver: driver })
            const written = spy(driver, "valueChanged")
            driver.value = 5
            compare(button.state, "on")
            written.clear()
            mouseClick(button)
            compare(driver.value, 0)
            compare(written.count, 1)
            mouseClick(button)
            compare(driver.value, 1)
        }

        function test_releaseOutsideDoesNothing_data() {
            return [
                { tag: "latching", component: latching },
                { tag: "led", component: ledButton },
                { tag: "image", component: imageButton },
                { tag: "member", component: memberButton },
            ]
        }

        function test_releaseOutsideDoesNothing(data) {
            const button = createTemporaryObject(data.component, mainWindow)
            const changed = spy(button.driver, "valueChanged")
            const signals = ["clicked", "click", "touchUpInArea", "userPermissionBlocked"]
                .filter(name => button[name] !== undefined).map(name => spy(button, name))
            mousePress(button, 5, 5)
            mouseMove(button, button.width + 50, button.height + 50)
            mouseRelease(button, button.width + 50, button.height + 50)
            compare(changed.count, 0)
            for (const s of signals)
                compare(s.count, 0, s.signalName)
        }

        function test_permissionBlocked() {
            const button = createTemporaryObject(latching, mainWindow, { userPermissionEnabled: false })
            const blocked = spy(button, "userPermissionBlocked")
            const clicked = spy(button, "clicked")
            const highlight = findChild(button, "highlight")
            mousePress(button, 10, 10)
            verify(!highlight.visible)
            mouseRelease(button, 10, 10)
            compare(blocked.count, 1)
            compare(clicked.count, 0)
            compare(button.driver.value, false)
            button.userPermissionEnabled = true
            mousePress(button, 10, 10)
            verify(highlight.visible)
            compare(highlight.opacity, 0.3)
            compare(highlight.color, Qt.color("black"))
            mouseRelease(button, 10, 10)
        }

        function test_disabledButtonWritesNothing() {
            const button = createTemporaryObject(latching, mainWindow, { enabled: false })
            mouseClick(button)
            compare(button.driver.value, false)
        }

        function test_missingDriver_data() {
            return [ { tag: "null", driver: null }, { tag: "undefined", driver: undefined } ]
        }

        function test_missingDriver(data) {
            for (const component of [latching, ledButton, imageButton, memberButton, holdButton]) {
                const button = createTemporaryObject(component, mainWindow)
                button.driver = data.driver
                verify(!button.driverOn && !button.on)
                mouseClick(button)
                verify(!button.on)
            }
        }

        function test_externalControlShowsButTapsStillAct() {
            const button = createTemporaryObject(latching, mainWindow, { enableExternalControl: true,
                                                                        externalValue: true })
            compare(button.state, "on")
            mouseClick(button)
            compare(button.driver.value, true)
            compare(button.state, "on")
            button.externalValue = false
            compare(button.state, "off")
        }

        function test_latchedTextColour_data() {
            return [
                { tag: "light latch", latch: "#C0C0C0", auto: true, text: Qt.color("black") },
                { tag: "dark latch", latch: "#202020", auto: true, text: Qt.color("yellow") },
                { tag: "no automatic colour", latch: "#C0C0C0", auto: false, text: Qt.color("yellow") },
            ]
        }

        function test_latchedTextColour(data) {
            const button = createTemporaryObject(latching, mainWindow, {
                latchingColor: data.latch, autoTextColorEnable: data.auto, latchingTextColor: "yellow",
                textColor: "blue" })
            const label = findChild(button, "label")
            compare(label.color, Qt.color("blue"))
            mouseClick(button)
            compare(label.color, data.text)
        }

        function test_latchLook() {
            const button = createTemporaryObject(latching, mainWindow, { initialValue: true, latchingColor: "red" })
            const latch = findChild(button, "latch")
            compare(latch.color, Qt.color("red"))
            compare(latch.border.color, Qt.color("white"))
            button.latchBackground = false
            compare(latch.border.color, Qt.color("red"))
            compare(latch.gradient, mainWindow.theme.common.latchButtonOffGradient)
        }

        function test_autoTextSize() {
            const button = createTemporaryObject(latching, mainWindow, { autoTextSizeEnable: true,
                                                                        fontPixelSize: 10, autoTextSizeMax: 20 })
            const label = findChild(button, "label")
            compare(label.font.pixelSize, 20)
            button.text = "A label far too long for the button at twenty pixels"
            compare(label.font.pixelSize, 10)
        }

        function test_iconAtTheRight() {
            const button = createTemporaryObject(latching, mainWindow, { buttonIcon: "qrc:/HelpIcon" })
            const icon = findChild(button, "icon")
            const label = findChild(button, "label")
            verify(icon.visible)
            compare(icon.width, Math.min(0.2 * 200, 0.5 * 70))
            compare(icon.x + icon.width, 200 - 0.1 * 200)
            compare(icon.sourceSize, Qt.size(48, 48))
            compare(label.x + label.width, icon.x)
            button.buttonIcon = ""
            verify(!icon.visible)
            compare(label.width, 200)
        }

        function test_ledButton_data() {
            return [
                { tag: "internal", comms: true, permission: true, touch: 1, value: 1, blocked: 0 },
                { tag: "external", comms: false, permission: true, touch: 1, value: 0, blocked: 0 },
                { tag: "blocked", comms: true, permission: false, touch: 0, value: 0, blocked: 1 },
            ]
        }

        function test_ledButton(data) {
            const button = createTemporaryObject(ledButton, mainWindow, { internalDriverComms: data.comms,
                                                                         userPermissionEnabled: data.permission })
            const touched = spy(button, "touchUpInArea")
            const pressed = spy(button, "pressed")
            const blocked = spy(button, "userPermissionBlocked")
            mouseClick(button)
            compare(pressed.count, 1)
            compare(touched.count, data.touch)
            compare(blocked.count, data.blocked)
            compare(Number(button.driver.value), data.value)
        }

        function test_ledColours() {
            const button = createTemporaryObject(ledButton, mainWindow)
            const led = findChild(button, "led")
            const glow = findChild(button, "glow")
            const glass = findChild(button, "ledGlass")
            compare(glass.width, 33)
            compare(glass.height, 20)
            compare(glass.y, 20)
            compare(led.color, Qt.color("transparent"))
            button.driver.value = 1
            compare(led.color, Qt.color("red"))
            compare(glow.color, Qt.color("red"))
            compare(glow.opacity, 0.4)
            button.ledDriver = button.inverseLEDDriver
            compare(led.color, Qt.color("transparent"))
            button.ledDriver = button.defaultLEDDriver
            button.offWhenDisabled = true
            button.enabled = false
            compare(led.color, Qt.color("transparent"))
            const released = spy(button, "released")
            button.enabled = true
            mousePress(button, 5, 5)
            mouseMove(button, 150, 150)
            mouseRelease(button, 150, 150)
            compare(released.count, 1)
        }

        function test_imageButton() {
            const button = createTemporaryObject(imageButton, mainWindow, { onImageUrl: "qrc:/CheckboxTick" })
            const clicks = spy(button, "click")
            const area = findChild(button, "mouseArea")
            compare(area.width, 1.923 * 50)
            compare(area.x, (200 - 1.923 * 50) / 2)
            verify(findChild(button, "onImage").active)
            verify(!findChild(button, "offImage").active)
            // Outside the mouse area, though inside the button.
            mouseClick(button, 5, 25)
            compare(clicks.count, 0)
            mouseClick(button)
            compare(clicks.count, 1)
            compare(button.driver.value, true)
            compare(button.state, "on")
            // A page may take the pictures away again.
            button.onImageDesc = null
            verify(!findChild(button, "onImage").active)
        }

        function test_memberButtonWritesOnlyWhenDriverEnabled() {
            const button = createTemporaryObject(memberButton, mainWindow, { driverEnabled: false })
            const clicked = spy(button, "clicked")
            const highlight = findChild(button, "highlight")
            mousePress(button)
            verify(!highlight.visible)
            mouseRelease(button)
            compare(clicked.count, 1)
            compare(button.driver.value, false)
            button.driverEnabled = true
            mouseClick(button)
            compare(clicked.count, 2)
            compare(button.driver.value, true)
            verify(findChild(button, "onOverlay").visible)
        }

        function test_holdButtonActsOnHold() {
            const button = createTemporaryObject(holdButton, mainWindow)
            mouseClick(button)
            compare(button.driver.value, false)
            mousePress(button)
            tryCompare(button, "on", true)
            mouseRelease(button)
            compare(button.driver.value, true)
            // Leaving before the hold time has passed changes nothing.
            mousePress(button, 5, 5)
            mouseMove(button, 300, 300)
            wait(300)
            mouseRelease(button, 300, 300)
            compare(button.driver.value, true)
        }

        function test_radioComboIndicatorTaps() {
            const combo = createTemporaryObject(radioCombo, mainWindow)
            compare(combo.width, GuiSettings.buttonWidth + GuiSettings.buttonHeight)
            compare(combo.height, GuiSettings.buttonHeight)
            const clicked = spy(combo, "clicked")
            const indicator = findChild(combo, "indicator")
            const dot = findChild(combo, "dot")
            compare(indicator.width, combo.height / 2)
            verify(!dot.visible)
            mouseClick(indicator)
            verify(combo.on)
            verify(dot.visible)
            mouseClick(findChild(combo, "button"))
            verify(!combo.on)
            compare(clicked.count, 2)
        }

        function test_buttonWithLabelPlacement_data() {
            return [ { tag: "top" }, { tag: "bottom" }, { tag: "left" }, { tag: "right" } ]
        }

        function test_buttonWithLabelPlacement(data) {
            const item = createTemporaryObject(withLabel, mainWindow, { textPlacement: data.tag })
            const label = findChild(item, "label")
            const button = findChild(item, "button")
            compare(label.text, "Additive")
            const gap = GuiSettings.fontSettings.largePixelSize / 2
            compare(item.textGap, gap)
            compare(button.width, GuiSettings.buttonWidth)
            if (data.tag === "top")
                compare(label.y + label.height + gap, button.y)
            else if (data.tag === "bottom")
                compare(button.y + button.height + gap, label.y)
            else if (data.tag === "left")
                compare(label.x + label.width + gap, button.x)
            else
                compare(button.x + button.width + gap, label.x)
            const clicked = spy(item, "clicked")
            mouseClick(button)
            compare(clicked.count, 1)
            compare(item.offOnText(), "On")
        }
    }
}
