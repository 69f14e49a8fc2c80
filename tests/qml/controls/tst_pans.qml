import QtQuick
import QtTest
import GuiSettingsSingleton 1.0
import "qrc:/"

// The pan controls: the strip's linear pan and the routing pages' radial one.
MainWindowStub {
    id: mainWindow

    Component { id: pan; PanControl { x: 100; y: 100; width: 200; height: 40 } }
    Component { id: radial; RadialPanControl { x: 100; y: 300; width: 200; height: 100 } }
    Component { id: floatDriver; QtObject { property real floatValue: 0.5 } }
    Component {
        id: rangedDriver
        QtObject {
            property var value: 0
            function min() { return 0 }
            function max() { return 255 }
        }
    }
    Component { id: signalSpy; SignalSpy {} }

    TestCase {
        id: testCase
        name: "Pans"
        when: windowShown

        function init() {
            failOnWarning(/.?/)
        }

        function spy(target, signalName) {
            return createTemporaryObject(signalSpy, testCase, { target: target, signalName: signalName })
        }

        function test_panFollowsTheFinger_data() {
            return [
                { tag: "level", dy: 0, expected: 0.75 },
                { tag: "two heights below", dy: 80, expected: 0.625 },
            ]
        }

        function test_panFollowsTheFinger(data) {
            const driver = createTemporaryObject(floatDriver, testCase)
            const control = createTemporaryObject(pan, mainWindow, { driver: driver })
            const pressed = spy(control, "panPressed")
            const changed = spy(control, "panChanged")
            mousePress(control, 100, 20)
            mouseMove(control, 100, 20 + data.dy, -1, Qt.LeftButton)
            mouseMove(control, 140, 20 + data.dy, -1, Qt.LeftButton)
            fuzzyCompare(driver.floatValue, data.expected, 1e-9)
            mouseRelease(control, 140, 20 + data.dy)
            compare(pressed.count, 1)
            compare(changed.count, 1)
        }

        function test_panMarker() {
            const driver = createTemporaryObject(floatDriver, testCase)
            const control = createTemporaryObject(pan, mainWindow, { driver: driver })
            const marker = findChild(control, "panMarker")
            fuzzyCompare(marker.x + marker.width / 2, 100, 1e-9)
            driver.floatValue = 0
            fuzzyCompare(marker.x + marker.width / 2, 20, 1e-9)
            compare(control.panString, "Pan")
        }

        function test_panWithoutDriverRests() {
            const control = createTemporaryObject(pan, mainWindow, { driver: undefined })
            const marker = findChild(control, "panMarker")
            fuzzyCompare(marker.x + marker.width / 2, 20, 1e-9)
        }

        function test_radialCentreColours_data() {
            return [
                { tag: "126", value: 126, colour: "white" },
                { tag: "127", value: 127, colour: "white" },
                { tag: "128", value: 128, colour: "white" },
                { tag: "125", value: 125, colour: "orange" },
                { tag: "129", value: 129, colour: "orange" },
            ]
        }

        function test_radialCentreColours(data) {
            const driver = createTemporaryObject(rangedDriver, testCase, { value: data.value })
            const control = createTemporaryObject(radial, mainWindow, { driver: driver })
            compare(findChild(control, "positionMarker").color, Qt.color(data.colour))
        }

        function test_radialDragSweepsOneWidth() {
            const driver = createTemporaryObject(rangedDriver, testCase, { value: 127 })
            const control = createTemporaryObject(radial, mainWindow, { driver: driver })
            const focus = spy(control, "mouseFocus")
            mousePress(control, 10, 50)
            verify(control.active)
            compare(findChild(control, "positionMarker").color, Qt.color("black"))
            mouseMove(control, 60, 50, -1, Qt.LeftButton)
            fuzzyCompare(driver.value, 127 + 255 * 0.25, 1e-9)
            // A tenth of the window's height from the press point: half speed.
            mouseMove(control, 60, 50 + mainWindow.height / 10, -1, Qt.LeftButton) // steep: nothing
            fuzzyCompare(driver.value, 127 + 255 * 0.25, 1e-9)
            mouseMove(control, 110, 50 + mainWindow.height / 10, -1, Qt.LeftButton)
            fuzzyCompare(driver.value, 127 + 255 * 0.375, 0.2)
            mouseRelease(control, 110, 50 + mainWindow.height / 10)
            compare(focus.count, 2)
            verify(!control.active)
        }

        function test_radialWithoutDriver() {
            const control = createTemporaryObject(radial, mainWindow, { driver: null })
            compare(control.valueRange, 1)
            const gizmo = findChild(control, "positionMarker")
            verify(gizmo)
        }
    }
}
