import QtQuick
import QtTest
import "qrc:/"

MainWindowStub {
    id: mainWindow

    property int rightPressesBelow: 0

    // Stands for a page under the popups.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        onPressed: (mouse) => {
            if (mouse.button === Qt.RightButton)
                mainWindow.rightPressesBelow++
        }
    }

    // A page control that has the keyboard focus before a popup opens.
    Item {
        id: focusedControl
        focus: true
    }

    Component {
        id: alertComponent
        AlertDialog {}
    }

    Component {
        id: titledWindow
        PopupWindow {
            title: "Window Title"
            hasCloseButton: true
            delegate: Rectangle { objectName: "windowDelegate"; color: "red" }
        }
    }

    Component {
        id: plainDialog
        TwoButtonPopupDialog {}
    }

    Component {
        id: spyComponent
        SignalSpy {}
    }

    TestCase {
        name: "PopupWindowAndDialogs"
        when: windowShown

        function init() {
            failOnWarning(/.?/)
        }

        function cleanup() {
            const open = popupMgr.popups.children
            for (let i = 0; i < open.length; ++i)
                open[i].destroy()
            wait(0)
            mainWindow.rightPressesBelow = 0
        }

        function test_fieldsThatCannotBeWrittenLeaveTheOthers() {
            ignoreWarning(/Popup field not written: dialogRect/)
            const descriptor = { dialogRect: 5, closePopup: 3, closed: 4, line1Text: "Heading", line2Text: "Body" }
            popupMgr.createPopup(plainDialog, descriptor)
            const dialog = descriptor.object.object
            compare(dialog.line1Text, "Heading")
            compare(dialog.line2Text, "Body")
            compare(typeof dialog.closePopup, "function")
            compare(dialog.dialogRect, findChild(dialog, "dialogBox"))
        }

        function test_dialogDefaults() {
            const descriptor = {}
            popupMgr.createPopup(plainDialog, descriptor)
            const dialog = descriptor.object.object
            compare(dialog.butttonModel, dialog.cancelOk)
            compare(dialog.cancelOk.get(0).buttonText, "Cancel")
            compare(dialog.cancelOk.get(1).buttonText, "OK")
            compare(dialog.yesNo.get(0).buttonText, "No")
            compare(dialog.yesNo.get(1).buttonText, "Yes")
            compare(dialog.okButton.count, 1)
            compare(dialog.okButton.get(0).buttonText, "OK")
            compare(dialog.fadeVelocity, 6.0)
            compare(dialog.boxHeightFraction, 0.25)
            compare(dialog.boxWidthFraction, 0.5)
            compare(dialog.backgroundAreaColour, Qt.color("transparent"))
            compare(dialog.showHorizontalButtonDivider, true)
            const box = findChild(dialog, "dialogBox")
            compare(box.width, 0.5 * mainWindow.height)
            compare(box.height, 0.25 * mainWindow.height)
            compare(box.color, Qt.color("white"))
            compare(box.border.color, Qt.color("black"))
            compare(box.radius, (20 / 1344) * mainWindow.height)
            // No body: the heading has the text area to itself.
            verify(!findChild(dialog, "line2").visible)
            compare(findChild(dialog, "line2").height, 0)
        }

        function test_noButtonModelShowsNoButtons_data() {
            return [ { tag: "null", model: null }, { tag: "undefined", model: undefined } ]
        }

        function test_noButtonModelShowsNoButtons(data) {
            const dialog = createTemporaryObject(plainDialog, mainWindow, { butttonModel: data.model })
            verify(dialog !== null)
            compare(findChild(dialog, "dialogButton0"), null)
        }

        function test_alertLook() {
            const alert = createTemporaryObject(alertComponent, mainWindow)
            compare(alert.backgroundAreaColour, Qt.color("#7F000000"))
            compare(alert.showHorizontalButtonDivider, false)
            compare(alert.butttonModel, alert.okButton)
        }

        // A hidden alert waits without its box; told to show, it has it at once, with its
        // texts, and keeps it when hidden again. Every dialog offers the same button rows.
        function test_alertMakesItsBoxWhenFirstShown() {
            const alert = createTemporaryObject(alertComponent, mainWindow, { line1Text: "Heading" })
            verify(!alert.visible)
            compare(findChild(alert, "dialogBox"), null)
            compare(alert.dialogRect, null)
            alert.state = "shown"
            verify(findChild(alert, "dialogBox") !== null)
            compare(alert.dialogRect, findChild(alert, "dialogBox"))
            compare(findChild(alert, "line1").text, "Heading")
            tryCompare(alert, "opacity", 1)
            alert.state = "hidden"
            tryCompare(alert, "visible", false)
            compare(alert.dialogRect, findChild(alert, "dialogBox"))
            verify(alert.dialogRect !== null)

            const other = createTemporaryObject(plainDialog, mainWindow)
            compare(other.cancelOk, alert.cancelOk)
            compare(other.yesNo, alert.yesNo)
            compare(other.okButton, alert.okButton)
        }

        function test_focusReturnsWhenThePopupCloses() {
            focusedControl.forceActiveFocus()
            verify(focusedControl.activeFocus)
            const descriptor = {}
            popupMgr.createPopup(plainDialog, descriptor)
            const popup = descriptor.object
            verify(popup.activeFocus)
            verify(!focusedControl.activeFocus)
            popup.closePopup()
            wait(0)
            verify(focusedControl.activeFocus)
        }

        function test_windowShowsTitleAndDelegate() {
            const descriptor = {}
            popupMgr.createPopup(titledWindow, descriptor)
            const window = descriptor.object.object
            compare(window.modal, true)
            compare(window.contentWidth, mainWindow.width / 2)
            compare(window.contentHeight, mainWindow.height / 2)
            compare(window.titleBarHeight, 2 * mainWindow.buttonHeight)
            compare(findChild(window, "windowTitle").text, "Window Title")
            compare(findChild(window, "windowTitle").color, Qt.color("white"))
            const frame = findChild(window, "windowFrame")
            compare(frame.border.color, Qt.color("#808080"))
            compare(frame.radius, mainWindow.cornerRadius)
            compare(window.contentItem.objectName, "windowDelegate")
            // A press inside the frame keeps the window.
            mouseClick(frame, frame.width / 2, frame.height / 2)
            wait(0)
            compare(popupMgr.popups.children.length, 1)
        }

        function test_windowCloseButton() {
            popupMgr.createPopup(titledWindow)
            const window = popupMgr.popups.children[0].object
            const close = findChild(window, "windowCloseButton")
            verify(close.visible)
            mouseClick(close)
            wait(0)
            compare(popupMgr.popups.children.length, 0)
        }

        function test_windowBackgroundPress_data() {
            return [
                { tag: "left", button: Qt.LeftButton, below: 0 },
                { tag: "right", button: Qt.RightButton, below: 1 }
            ]
        }

        function test_windowBackgroundPress(data) {
            const descriptor = {}
            popupMgr.createPopup(titledWindow, descriptor)
            const window = descriptor.object.object
            const pressed = createTemporaryObject(spyComponent, mainWindow, { target: window, signalName: "modalBackgroundPressed" })
            mousePress(mainWindow, 5, 5, data.button)
            mouseRelease(mainWindow, 5, 5, data.button)
            compare(pressed.count, 1)
            wait(0)
            compare(popupMgr.popups.children.length, 0)
            compare(mainWindow.rightPressesBelow, data.below)
        }
    }
}
