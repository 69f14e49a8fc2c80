import QtQuick
import QtTest
import "qrc:/"

MainWindowStub {
    id: mainWindow

    StandardButton {
        id: standard
        x: 10; y: 10; width: 200; height: 70
        text: "Connect"
        fontPixelSize: 20
    }

    Button {
        id: plain
        x: 10; y: 100; width: 200; height: 50
        text: "Plain"
    }

    TZCheckbox {
        id: checkbox
        x: 10; y: 200; height: 40
        text: "Remember Me?"
    }

    SignalSpy { id: standardSpy; target: standard; signalName: "pressedSignal" }
    SignalSpy { id: plainSpy; target: plain; signalName: "pressedSignal" }

    TestCase {
        name: "Buttons"
        when: windowShown

        function init() {
            failOnWarning(/.?/)
            standardSpy.clear()
            plainSpy.clear()
            standard.enabled = true
            standard.text = "Connect"
            checkbox.checked = false
        }

        function test_standardButtonLook() {
            compare(standard.color, mainWindow.theme.common.buttonFillColor)
            compare(standard.border.color, Qt.color("#AAAAAA"))
            compare(standard.border.width, 1)
            compare(standard.fontColor, Qt.color("white"))
            verify(findChild(standard, "label").item !== null)
            standard.enabled = false
            compare(standard.border.color, Qt.color("grey"))
            compare(standard.fontColor, Qt.color("grey"))
        }

        function test_labelOnlyWithText() {
            standard.text = ""
            verify(!findChild(standard, "label").active)
            standard.text = "Ok"
            verify(findChild(standard, "label").active)
        }

        function test_tapEmitsPressed() {
            mouseClick(standard)
            compare(standardSpy.count, 1)
            mouseClick(plain)
            compare(plainSpy.count, 1)
        }

        function test_highlightWhilePressedInside() {
            const highlight = findChild(standard, "highlight")
            mousePress(standard, 20, 20)
            verify(highlight.visible)
            mouseMove(standard, 300, 300)
            verify(!highlight.visible)
            mouseRelease(standard, 300, 300)
            // A release outside is no tap.
            compare(standardSpy.count, 0)
        }

        function test_disabledButtonIgnoresTaps() {
            standard.enabled = false
            mouseClick(standard)
            compare(standardSpy.count, 0)
        }

        function test_hoverHighlight() {
            const highlight = findChild(standard, "highlight")
            mouseMove(standard, 20, 20)
            mouseMove(standard, 25, 20)
            verify(!highlight.visible)
            standard.mouseHover = true
            mouseMove(standard, 30, 20)
            verify(highlight.visible)
            compare(highlight.color, Qt.rgba(0, 0, 0, 0.3))
            standard.enabled = false
            verify(!highlight.visible)
            standard.mouseHover = false
            mouseMove(mainWindow, 900, 600)
        }

        function test_plainButtonLook() {
            const highlight = findChild(plain, "highlight")
            compare(plain.scaleFactor, 1)
            compare(plain.border.width, 3)
            compare(plain.radius, 10)
            verify(!highlight.visible)
            compare(highlight.opacity, 0.4)
            plain.enabled = false
            verify(highlight.visible)
            plain.enabled = true
        }

        function test_checkbox() {
            const label = findChild(checkbox, "label")
            verify(label.width > 0)
            compare(checkbox.width, 40 + label.width)
            compare(label.x, 56)
            const box = findChild(checkbox, "box")
            const indicator = findChild(checkbox, "indicator")
            compare(box.width, 40)
            compare(box.radius, 4)
            verify(!indicator.visible)
            mouseClick(box)
            verify(checkbox.checked)
            verify(indicator.visible)
            mouseClick(box)
            verify(!checkbox.checked)
            // The label is no part of the box.
            mouseClick(checkbox, 40 * 1.4 + 5, 20)
            verify(!checkbox.checked)
        }
    }
}
