import QtQuick
import QtTest
import GuiSettingsSingleton 1.0

// The main window's names that pages and controls read, and its permission alert.
TestCase {
    id: testCase
    name: "MainWindow"

    property var window: null

    function initTestCase() {
        const component = Qt.createComponent("qrc:/main.qml")
        compare(component.status, Component.Ready, component.errorString())
        window = component.createObject(null)
        verify(window !== null)
    }

    function cleanupTestCase() {
        window.destroy()
        GuiSettings.widthScalingFactor = 1
        GuiSettings.heightScalingFactor = 1
    }

    function test_namesAtTheDesignSize() {
        window.width = 2048
        window.height = 1426
        tryCompare(window, "widthScalingFactor", 1)
        tryCompare(window, "heightScalingFactor", 1)
        compare(window.stateTransitionTime, 0.25)
        compare(window.cornerRadius, 10)
        compare(window.horizontalGap, 10)
        compare(window.buttonHeight, 70)
        compare(window.connectionHelpOpen, false)
        compare(window.theme.common.buttonFillColor, Qt.color("#46364B"))
        compare(window.theme.fontSizeMode, Text.FixedSize)
    }

    function test_resizingScalesTheGuiSettings() {
        window.width = 1024
        window.height = 713
        tryCompare(window, "widthScalingFactor", 0.5)
        tryCompare(window, "heightScalingFactor", 0.5)
        compare(window.buttonWidth, 100)
        compare(window.buttonHeight, 35)
        compare(window.horizontalGap, 5)
        compare(window.verticalGap, 5)
        compare(GuiSettings.widthScalingFactor, 0.5)
        compare(GuiSettings.heightScalingFactor, 0.5)
        compare(GuiSettings.buttonWidth, 100)
        compare(GuiSettings.buttonHeight, 35)
    }

    function test_userPermissionBlockedShowsAnAlert() {
        const mainPage = findChild(window, "mainPage")
        const popupMgr = findChild(window, "popupMgr")
        const popups = popupMgr.popups.children
        compare(popups.length, 0)
        mainPage.userPermissionBlocked("Scene Recall")
        compare(popups.length, 1)
        const alert = popups[0].object
        compare(alert.line1Text,
                "<b>User Permissions</b><br><br>Current user does not have<br>permission to modify this setting:")
        compare(alert.line2Text, "Scene Recall")
        compare(alert.state, "shown")
        compare(alert.boxHeightFraction, 0.3)
        // Its OK button closes it.
        alert.closed(false)
        tryCompare(popups, "length", 0)
    }

    function test_notificationBubbleLook() {
        window.width = 1024
        window.height = 713
        const bubble = findChild(window, "notificationBubble")
        verify(bubble !== null)
        compare(bubble.notificationTitle, "<b>Stagio Notification</b>")
        compare(bubble.notificationTextColor, Qt.color("white"))
        compare(bubble.color, Qt.color("#AA000000"))
        compare(bubble.border.color, Qt.color("#FAFAFA"))
        tryCompare(bubble.border, "width", 1)
        compare(bubble.radius, 0)
        tryCompare(window, "width", 1024)
        tryCompare(bubble, "width", 0.6 * 1024)
        tryCompare(bubble, "height", 0.1 * 713)
        compare(bubble.x + bubble.width / 2, bubble.parent.width / 2)
        compare(bubble.state, "hidden")
        verify(!bubble.visible)
        // Under the popups.
        verify(bubble.z < findChild(window, "popupMgr").z)
        bubble.addNotification("Battery low")
        compare(bubble.shownText, "<b>Stagio Notification</b><br><br>Battery low")
        bubble.acceptMessage()
        compare(bubble.state, "hidden")
    }

    function test_destroyAllNonPersistentWindows() {
        const mainPage = findChild(window, "mainPage")
        const popupMgr = findChild(window, "popupMgr")
        mainPage.userPermissionBlocked("a")
        mainPage.userPermissionBlocked("b")
        compare(popupMgr.popups.children.length, 2)
        popupMgr.destroyAllNonPersistentWindows()
        tryCompare(popupMgr.popups.children, "length", 0)
    }

    // A stand-in for the page under the error box: it counts the presses that reach it.
    Component {
        id: pageUnderneath
        MouseArea {
            anchors.fill: parent
            property int presses: 0
            onPressed: presses++
        }
    }

    function test_errorBoxShowsErrorsInTurn_data() {
        return [
            { tag: "OK button", how: "ok" },
            { tag: "press outside the box", how: "outside" },
            { tag: "Escape", how: "escape" }
        ]
    }

    function test_errorBoxShowsErrorsInTurn(data) {
        const box = findChild(window, "errorPopup")
        const title = findChild(window, "errorTitle")
        const text = findChild(window, "errorText")
        const page = createTemporaryObject(pageUnderneath, window.contentItem)
        const focused = createTemporaryQmlObject("import QtQuick; Item { width: 10; height: 10 }", window.contentItem)
        window.requestActivate()
        tryCompare(window, "active", true)
        focused.forceActiveFocus()
        verify(!box.visible && !box.opened)

        window.showError("First", "<b>one</b>")
        window.showError("Second", "two")
        verify(box.visible && box.opened)
        verify(box.activeFocus)
        compare(title.text, "First")
        compare(text.text, "<b>one</b>")
        // A press on the box leaves it open.
        mouseClick(findChild(window, "errorOkButton").parent, 2, 2)
        compare(title.text, "First")

        for (const expected of ["Second", ""]) {
            if (data.how === "ok")
                mouseClick(findChild(window, "errorOkButton"))
            else if (data.how === "outside")
                mouseClick(window.contentItem, 3, 3)
            else
                keyClick(Qt.Key_Escape)
            if (expected !== "") {
                compare(title.text, expected)
                compare(text.text, "two")
                verify(box.opened)
            }
        }
        verify(!box.visible && !box.opened)
        // Nothing reached the page while the box was open, and the focus is back.
        compare(page.presses, 0)
        verify(focused.activeFocus)
        mouseClick(window.contentItem, 3, 3)
        compare(page.presses, 1)
    }
}
