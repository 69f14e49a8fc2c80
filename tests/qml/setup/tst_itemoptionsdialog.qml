import QtQuick
import QtTest
import ConnectionInterfaceSingleton 1.0
import OvQml 1.0
import "qrc:/"

// The copy/paste/reset menu: entries shown and enabled by the item and the driver, the
// requests, the texts of the answers and the dialog's closed signal. Against the
// program's driver in the offline session, and against a recording stand-in where
// nothing may be sent.
SetupWindowStub {
    id: mainWindow

    Component {
        id: dialogComponent
        ItemOptionsDialog {}
    }

    // Records every request; every item is valid for every operation.
    Component {
        id: driverStandIn
        QtObject {
            property var requests: []
            signal actionResponseSuccess()
            signal actionResponseFailed()
            function copyValid(type, index) { return true }
            function pasteValid(type, index) { return true }
            function resetValid(type, index) { return true }
            function copy(type, index) { requests = requests.concat([["copy", type, index]]) }
            function paste(type, index) { requests = requests.concat([["paste", type, index]]) }
            function reset(type, index) { requests = requests.concat([["reset", type, index]]) }
        }
    }

    Component {
        id: showManagerStandIn
        QtObject {
            property bool busy: false
        }
    }

    Component {
        id: spyComponent
        SignalSpy {}
    }

    TestCase {
        name: "ItemOptionsDialog"
        when: windowShown

        readonly property var status: ConnectionInterface.connectionManager.normalConnection

        function initTestCase() {
            // The offline session's responders answer copy, paste and reset.
            status.connectToDemoUnit()
            tryCompare(status, "currentState", ConnectionInterfaceStateMachine.ConnectedState, 15000)
        }

        function init() {
            failOnWarning(/.?/)
            mainWindow.titleBar.messages = []
        }

        function cleanup() {
            const open = popupMgr.popups.children
            for (let i = 0; i < open.length; ++i)
                open[i].destroy()
            wait(0)
        }

        function descriptor(title, type, index, extra) {
            let operations = { cprType: type, canCopy: true, canPaste: true, canReset: true }
            for (const key in extra)
                operations[key] = extra[key]
            return { title: title, channelIndex: index, copyPasteReset: operations }
        }

        function openMenu(dialog) {
            dialog.createMenu({ position: Qt.point(100, 100), showInTopRegion: false, state: "shown", focus: true })
            verify(dialog.menu !== null)
            tryCompare(dialog.menu, "opacity", 1)
            return dialog.menu
        }

        function entry(menu, index) {
            return findChild(menu, "menuEntry" + index)
        }

        function test_defaults() {
            const dialog = createTemporaryObject(dialogComponent, mainWindow)
            compare(dialog.itemDescriptor.title, "Item Options")
            compare(dialog.itemDescriptor.channelIndex, 0)
            compare(dialog.itemDescriptor.copyPasteReset.cprType, CopyPasteResetDriver.CPR_TYPE_NULL)
            verify(dialog.itemDescriptor.copyPasteReset.pasteConfirm())
            verify(!dialog.copyEnabled && !dialog.pasteEnabled && !dialog.resetEnabled)
            compare(dialog.successMessageText, "")
            compare(dialog.failedMessageText, "")
            const menu = openMenu(dialog)
            compare(menu.titleText, "Item Options")
            for (let i = 0; i < 3; ++i)
                verify(!entry(menu, i).visible)
        }

        function test_withoutADriverOrAPopupManager() {
            const dialog = createTemporaryObject(dialogComponent, mainWindow, { driver: null })
            dialog.itemDescriptor = descriptor("PEQ", CopyPasteResetDriver.CPR_TYPE_PEQ, 2, {})
            verify(!dialog.copyEnabled)
            const menu = openMenu(dialog)
            verify(!entry(menu, 0).enabled)
            dialog.copyItem()
            compare(dialog.successMessageText, "Copied\nPEQ")
            dialog.popupManager = null
            ignoreWarning("ItemOptionsDialog: no popup manager to open the menu")
            compare(dialog.createMenu({}), -1)
        }

        // The program's driver: what it allows decides the entries; a copy is answered by
        // the offline responders and makes the paste possible.
        function test_entriesFollowTheProgramsDriver() {
            const dialog = createTemporaryObject(dialogComponent, mainWindow)
            verify(dialog.driver === ConnectionInterface.copyPasteResetDriver)
            const closed = createTemporaryObject(spyComponent, this, { target: dialog, signalName: "closed" })
            dialog.itemDescriptor = descriptor("PEQ 3", CopyPasteResetDriver.CPR_TYPE_PEQ, 2, { canReset: false })
            verify(dialog.copyEnabled)
            verify(!dialog.pasteEnabled)
            let menu = openMenu(dialog)
            compare(menu.titleText, "PEQ 3")
            compare([entry(menu, 0).text, entry(menu, 1).text], ["Copy", "Paste"])
            compare(menu.menuItems[2].text, "Reset")
            verify(entry(menu, 0).visible && entry(menu, 0).enabled)
            verify(entry(menu, 1).visible && !entry(menu, 1).enabled)
            verify(!entry(menu, 2).visible)
            mouseClick(entry(menu, 0))
            tryCompare(closed, "count", 1)
            compare(dialog.menu, null)
            compare(dialog.successMessageText, "Copied\nPEQ 3")
            compare(dialog.failedMessageText, "Failed to Copy\nPEQ 3")
            tryVerify(() => mainWindow.titleBar.messages.length === 1, 5000)
            compare(mainWindow.titleBar.messages[0].text, "Copied\nPEQ 3")
            compare(mainWindow.titleBar.messages[0].colour, "white")

            dialog.itemDescriptor = descriptor("PEQ 4", CopyPasteResetDriver.CPR_TYPE_PEQ, 3, {})
            verify(dialog.pasteEnabled)
            // A scene item is not a PEQ: nothing to paste onto it.
            dialog.itemDescriptor = descriptor("Scene 1", CopyPasteResetDriver.CPR_TYPE_SCENE, 0, {})
            verify(!dialog.pasteEnabled)
        }

        function test_refusedConfirmation_data() {
            return [
                { tag: "copy", entry: 0, confirm: "copyConfirm", success: "", failed: "" },
                { tag: "paste", entry: 1, confirm: "pasteConfirm", success: "Pasted\nGate 1",
                  failed: "Failed to Paste\nGate 1" },
                { tag: "reset", entry: 2, confirm: "resetConfirm", success: "Reset\nGate 1",
                  failed: "Failed to Reset\nGate 1" }
            ]
        }

        // A confirmation that refuses sends nothing; paste and reset have already taken
        // their texts, for an answer to come.
        function test_refusedConfirmation(data) {
            const driver = createTemporaryObject(driverStandIn, this)
            const dialog = createTemporaryObject(dialogComponent, mainWindow, { driver: driver })
            let extra = {}
            extra[data.confirm] = function() { return false }
            dialog.itemDescriptor = descriptor("Gate 1", CopyPasteResetDriver.CPR_TYPE_GATE, 4, extra)
            const menu = openMenu(dialog)
            mouseClick(entry(menu, data.entry))
            compare(driver.requests, [])
            compare(dialog.successMessageText, data.success)
            compare(dialog.failedMessageText, data.failed)
            driver.actionResponseFailed()
            compare(mainWindow.titleBar.messages, [{ text: data.failed, colour: "red" }])
        }

        function test_requests_data() {
            return [
                { tag: "copy", entry: 0, request: "copy", success: "Copied\nInput 5", failed: "Failed to Copy\nInput 5" },
                { tag: "paste", entry: 1, request: "paste", success: "Pasted\nInput 5", failed: "Failed to Paste\nInput 5" },
                { tag: "reset", entry: 2, request: "reset", success: "Reset\nInput 5", failed: "Failed to Reset\nInput 5" }
            ]
        }

        function test_requests(data) {
            const driver = createTemporaryObject(driverStandIn, this)
            const dialog = createTemporaryObject(dialogComponent, mainWindow, { driver: driver })
            dialog.itemDescriptor = descriptor("Input 5", CopyPasteResetDriver.CPR_TYPE_IPCHANNEL, 4, {})
            mouseClick(entry(openMenu(dialog), data.entry))
            compare(driver.requests, [[data.request, CopyPasteResetDriver.CPR_TYPE_IPCHANNEL, 4]])
            driver.actionResponseSuccess()
            driver.actionResponseFailed()
            compare(mainWindow.titleBar.messages,
                    [{ text: data.success, colour: "white" }, { text: data.failed, colour: "red" }])
        }

        function test_closedWhenAShowRecallStarts() {
            const shows = createTemporaryObject(showManagerStandIn, this)
            const dialog = createTemporaryObject(dialogComponent, mainWindow, { showManager: shows })
            const closed = createTemporaryObject(spyComponent, this, { target: dialog, signalName: "closed" })
            openMenu(dialog)
            shows.busy = true
            tryCompare(closed, "count", 1)
            compare(dialog.menu, null)
        }

        // However the menu goes, the dialog says so once.
        function test_closedByAPressBesideTheMenu() {
            const dialog = createTemporaryObject(dialogComponent, mainWindow)
            const closed = createTemporaryObject(spyComponent, this, { target: dialog, signalName: "closed" })
            openMenu(dialog)
            mouseClick(mainWindow, mainWindow.width - 5, mainWindow.height - 5)
            tryCompare(closed, "count", 1)
            compare(dialog.menu, null)
            wait(20)
            compare(closed.count, 1)
        }
    }
}
