import QtQuick
import QtTest
import "qrc:/"

MainWindowStub {
    id: mainWindow

    property int pressesBelow: 0
    property int rightPressesBelow: 0

    // Stands for a page under the popups.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        onPressed: (mouse) => {
            mainWindow.pressesBelow++
            if (mouse.button === Qt.RightButton)
                mainWindow.rightPressesBelow++
        }
    }

    Component {
        id: alertComponent
        AlertDialog {}
    }

    Component {
        id: persistentContent
        Item {
            property bool persistent: true
            property var undefinedValue
            property string label: "unset"
        }
    }

    Component {
        id: plainContent
        Item {
            property string label: "unset"
        }
    }

    Component {
        id: yesNoDialog
        TwoButtonPopupDialog {
            butttonModel: yesNo
        }
    }

    Component {
        id: confirmationDialog
        TwoButtonPopupDialog {}
    }

    Component {
        id: menuContent
        PopupMenu {
            state: "shown"
            menuItems: [{ text: "Copy", action: function() { mainWindow.menuChoices++ } }]
        }
    }

    Component {
        id: windowContent
        PopupWindow {
            title: "Library"
            hasCloseButton: true
        }
    }

    property int menuChoices: 0

    // Has the keyboard focus before a popup opens, and again after it has gone.
    Item {
        id: pageFocus
        objectName: "pageFocus"
        focus: true
        property int escapes: 0
        Keys.onEscapePressed: escapes++
    }

    function openCount() {
        let open = 0
        for (let i = 0; i < popupMgr.popups.children.length; ++i)
            open++
        return open
    }

    TestCase {
        name: "PopupManager"
        when: windowShown

        function init() {
            failOnWarning(/.?/)
        }

        function cleanup() {
            popupMgr.destroyAllNonPersistentWindows()
            const open = popupMgr.popups.children
            for (let i = 0; i < open.length; ++i)
                open[i].destroy()
            wait(0)
            compare(openCount(), 0)
            mainWindow.pressesBelow = 0
            mainWindow.rightPressesBelow = 0
        }

        function test_1_idsCountUpAndAreNeverReused() {
            const first = popupMgr.createPopup(plainContent)
            compare(first, 1)
            popupMgr.destroyPopupById(first)
            wait(0)
            compare(openCount(), 0)
            compare(popupMgr.createPopup(plainContent, {}), 2)
            compare(popupMgr.createNamedPopup(plainContent, "named"), 3)
        }

        function test_descriptorFillsTheContent() {
            const descriptor = { line1Text: "Title", line2Text: "Message", state: "shown", notAProperty: 5 }
            const id = popupMgr.createPopup(alertComponent, descriptor)
            const popup = descriptor.object
            verify(popup !== undefined && popup !== null)
            compare(popup.globalId, id)
            compare(descriptor.globalId, id)
            compare(descriptor.contents, alertComponent)
            const alert = popup.object
            compare(alert.parent, popup)
            compare(alert.parent.popup, popup)
            compare(alert.line1Text, "Title")
            compare(alert.line2Text, "Message")
            compare(alert.state, "shown")
            compare(findChild(alert, "line1").text, "Title")
            tryCompare(alert, "opacity", 1)
            verify(alert.visible)
            compare(popup.width, mainWindow.width)
        }

        function test_undefinedPropertiesAreNotFilled() {
            const descriptor = { undefinedValue: 7, label: "set" }
            popupMgr.createPopup(persistentContent, descriptor)
            const content = descriptor.object.object
            compare(content.undefinedValue, undefined)
            compare(content.label, "set")
        }

        function test_destroyByName() {
            const descriptor = {}
            popupMgr.createNamedPopup(plainContent, "keep", descriptor)
            compare(descriptor.name, "keep")
            compare(descriptor.object.name, "keep")
            popupMgr.createNamedPopup(plainContent, "drop")
            popupMgr.destroyPopupByName("nobody")
            wait(0)
            compare(openCount(), 2)
            popupMgr.destroyPopupByName("drop")
            wait(0)
            compare(openCount(), 1)
            compare(popupMgr.popups.children[0].name, "keep")
        }

        function test_persistentPopupsSurvive() {
            const kept = {}
            popupMgr.createPopup(persistentContent, kept)
            popupMgr.createPopup(plainContent)
            popupMgr.createPopup(alertComponent)
            popupMgr.destroyAllNonPersistentWindows()
            wait(0)
            compare(openCount(), 1)
            compare(popupMgr.popups.children[0], kept.object)
        }

        function test_modalBackgroundPressCloses() {
            const descriptor = {}
            popupMgr.createPopup(plainContent, descriptor)
            const popup = descriptor.object
            const pressed = createTemporaryObject(spyComponent, mainWindow, { target: popup, signalName: "modalBackgroundPressed" })
            mousePress(mainWindow, 50, 50)
            compare(pressed.count, 1)
            mouseRelease(mainWindow, 50, 50)
            wait(0)
            compare(openCount(), 0)
            compare(mainWindow.pressesBelow, 0)
        }

        function test_rightPressClosesAndReachesBelow() {
            popupMgr.createPopup(plainContent)
            mousePress(mainWindow, 50, 50, Qt.RightButton)
            mouseRelease(mainWindow, 50, 50, Qt.RightButton)
            wait(0)
            compare(openCount(), 0)
            compare(mainWindow.rightPressesBelow, 1)
        }

        function test_yesNoSecondButtonIsTrue() {
            const descriptor = {}
            popupMgr.createPopup(yesNoDialog, descriptor)
            const dialog = descriptor.object.object
            const closed = createTemporaryObject(spyComponent, mainWindow, { target: dialog, signalName: "closed" })
            const first = findChild(dialog, "dialogButton0")
            const second = findChild(dialog, "dialogButton1")
            tryVerify(function() { return second.x >= first.width })
            mouseClick(second)
            compare(closed.count, 1)
            compare(closed.signalArguments[0][0], true)
            mouseClick(first)
            compare(closed.signalArguments[1][0], false)
            // The dialog stays until its handler closes it.
            compare(openCount(), 1)
            dialog.closePopup()
            wait(0)
            compare(openCount(), 0)
        }

        // Escape is the first button's answer, Return and Enter the last one's; the
        // dialog's handler then closes it. Contents without keys of their own close on
        // Escape; the keys never reach the page below.
        function test_dialogKeys_data() {
            return [
                { tag: "confirmation Escape", component: confirmationDialog, key: Qt.Key_Escape, answer: false },
                { tag: "confirmation Return", component: confirmationDialog, key: Qt.Key_Return, answer: true },
                { tag: "confirmation Enter", component: confirmationDialog, key: Qt.Key_Enter, answer: true },
                { tag: "yes/no Escape", component: yesNoDialog, key: Qt.Key_Escape, answer: false },
                { tag: "yes/no Return", component: yesNoDialog, key: Qt.Key_Return, answer: true },
                { tag: "alert Escape", component: alertComponent, key: Qt.Key_Escape, answer: false },
                { tag: "alert Return", component: alertComponent, key: Qt.Key_Return, answer: false },
                { tag: "menu Escape", component: menuContent, key: Qt.Key_Escape },
                { tag: "titled window Escape", component: windowContent, key: Qt.Key_Escape },
                { tag: "plain content Escape", component: plainContent, key: Qt.Key_Escape }
            ]
        }
        function test_dialogKeys(data) {
            pageFocus.forceActiveFocus()
            pageFocus.escapes = 0
            menuChoices = 0
            const descriptor = { state: "shown" }
            popupMgr.createPopup(data.component, descriptor)
            const content = descriptor.object.object
            verify(content.activeFocus)
            const hasAnswer = data.answer !== undefined
            const closed = typeof content.closed === "function"
                    ? createTemporaryObject(spyComponent, mainWindow, { target: content, signalName: "closed" }) : null
            // A handler as the pages have: it closes on either answer.
            if (hasAnswer)
                content.closed.connect(function() { content.closePopup() })
            keyClick(data.key)
            if (closed)
                compare(closed.count, 1)
            if (hasAnswer)
                compare(closed.signalArguments[0][0], data.answer)
            wait(0)
            compare(openCount(), 0)
            compare(menuChoices, 0)
            compare(pageFocus.escapes, 0)
            verify(pageFocus.activeFocus)
        }

        // The newest popup hears the keys; once it has gone the one below it does.
        function test_stackedPopupsCloseOneByOne() {
            pageFocus.forceActiveFocus()
            popupMgr.createPopup(plainContent)
            popupMgr.createPopup(menuContent)
            keyClick(Qt.Key_Escape)
            wait(0)
            compare(openCount(), 1)
            keyClick(Qt.Key_Escape)
            wait(0)
            compare(openCount(), 0)
            verify(pageFocus.activeFocus)
        }

        function test_alertStartsHiddenAndFades() {
            const alert = createTemporaryObject(alertComponent, mainWindow)
            compare(alert.state, "hidden")
            compare(alert.opacity, 0)
            verify(!alert.visible)
            alert.state = "shown"
            verify(alert.opacity < 1)
            tryCompare(alert, "opacity", 1)
            alert.state = "hidden"
            tryCompare(alert, "visible", false)
        }
    }

    Component {
        id: spyComponent
        SignalSpy {}
    }
}
