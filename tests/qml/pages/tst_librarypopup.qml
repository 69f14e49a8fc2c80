import QtQuick
import QtTest
import OvQml 1.0
import ConnectionInterfaceSingleton 1.0
import "qrc:/"

// The library popup on an offline session: the tabs and lists of an input on the
// CHANNEL tab and of an FX return, the factory list's disabled actions, storing a user
// library, a rename after the list changed underneath, and recall closing the popup.
PagesWindow {
    id: mainWindow

    ConnectionPages {
        id: pages
        mainPage: mainWindow.mainPage
        popupManager: mainWindow.popupMgr
    }

    Component {
        id: popupComponent
        LibraryPopup { z: 10; selectedPage: MenuManager.Processing; ioPatchEn: false }
    }

    TestCase {
        name: "LibraryPopup"
        when: windowShown

        readonly property var status: ConnectionInterface.connectionManager.normalConnection
        readonly property var machine: pages.uiConnectionStateMachine
        readonly property var libraries: ConnectionInterface.libraryManager
        readonly property var channels: ConnectionInterface.channelManager

        function initTestCase() {
            tryCompare(machine.disconnectedState, "active", true)
            const finder = status.unitFinderModel
            finder.model.currentIndex = finder.offlineModeIndex
            mouseClick(findChild(pages.loginPage, "connectButton"))
            tryCompare(status, "currentState", ConnectionInterfaceStateMachine.ConnectedState, 10000)
        }

        function cleanupTestCase() {
            status.logoutSignal()
            tryCompare(machine.disconnectedState, "active", true, 10000)
        }

        function init() {
            failOnWarning(/.?/)
            libraries.qmlHelper.resetlastSelectedLib()
            libraries.qmlHelper.lastSelectedLibIsUser = false
        }

        function cleanup() {
            const open = Array.from(mainWindow.popupMgr.popups.children)
            for (let i = 0; i < open.length; ++i)
                open[i].destroy()
            wait(0)
        }

        function makePopup(channel, tab) {
            const popup = createTemporaryObject(popupComponent, mainWindow,
                                                { width: mainWindow.width, height: mainWindow.height,
                                                  selectedChannel: channel, procTypeId: tab })
            verify(popup !== null)
            return popup
        }

        function rowOf(model, text) {
            for (let i = 0; i < model.items.count; ++i) {
                if (model.items.get(i).buttonText === text)
                    return i
            }
            return -1
        }

        function test_inputOnTheChannelTab() {
            const popup = makePopup(channels.inputChannels.get(0), 0)
            verify(popup.tabs.visible)
            compare(popup.tabs.count, 2)
            compare(popup.tabMenu.items.get(0).buttonText, "Input Channel")
            compare(popup.tabMenu.items.get(1).buttonText, "Preamp Model")
            compare(popup.tabs.currentIndex, 1)
            verify(popup.blockList.visible)
            verify(!popup.channelList.visible)
            popup.tabs.currentIndex = 0
            verify(popup.channelList.visible)
            const options = findChild(popup.channelList, "recallOptions")
            verify(options.visible)
            compare(options.options.map(o => o.text), ["Recall Preamp", "Recall Name", "Recall Colour"])
        }

        function test_fxReturnShowsTheCategories() {
            const popup = makePopup(channels.fxReturns.get(0), 0)
            verify(!popup.tabs.visible)
            verify(popup.blockList.visible)
            const categories = popup.blockList.libTypeListBox
            verify(categories.visible)
            compare(categories.listView.count, 10)
            compare(findChild(popup.blockList, "libraryTitle").text, "Reverbs Library")
        }

        function test_factoryListOnlyRecalls() {
            const popup = makePopup(channels.inputChannels.get(0), 0)
            popup.tabs.currentIndex = 0
            const list = popup.channelList
            compare(list.userShown, false)
            if (list.items && list.items.count > 0)
                list.selectRow(0)
            for (const name of ["storeLibraryButton", "overwriteLibraryButton", "deleteLibraryButton"])
                verify(!findChild(list, name).enabled, name)
            verify(!list.nameBox.enabled)
            compare(findChild(list, "recallLibraryButton").enabled, list.bLibSelected)
        }

        function test_storeRenameAndStaleRename() {
            const popup = makePopup(channels.inputChannels.get(0), 0)
            popup.tabs.currentIndex = 0
            const list = popup.channelList
            list.showUser(true)
            verify(list.userShown)
            verify(findChild(list, "storeLibraryButton").enabled)
            list.storeNew()
            const prompt = Array.from(mainWindow.popupMgr.popups.children)[0].object
            compare(prompt.dialogText, "Enter new library name:")
            compare(prompt.maximumLength, 16)
            prompt.input.text = "Lead Vocal"
            prompt.accept()
            tryVerify(() => list.menuModel && rowOf(list.menuModel, "Lead Vocal") >= 0, 5000)

            // Chosen: rename goes to that library.
            list.selectRow(rowOf(list.menuModel, "Lead Vocal"))
            verify(list.nameBox.enabled)
            compare(list.nameBox.boxText, "Lead Vocal")
            mouseClick(list.nameBox)
            list.nameBox.closeDialog()
            list.nameBox.boxTextAccepted("Lead Vox")
            tryVerify(() => rowOf(list.menuModel, "Lead Vox") >= 0, 5000)

            // The remembered row now holds another library: nothing is renamed.
            list.selectRow(rowOf(list.menuModel, "Lead Vox"))
            mouseClick(list.nameBox)
            list.nameBox.closeDialog()
            list.nameBox.renameValue = -2
            list.nameBox.boxTextAccepted("Other")
            wait(200)
            verify(rowOf(list.menuModel, "Other") < 0)
            verify(rowOf(list.menuModel, "Lead Vox") >= 0)

            // Delete asks first.
            list.selectRow(rowOf(list.menuModel, "Lead Vox"))
            list.askDelete()
            const question = Array.from(mainWindow.popupMgr.popups.children)[0].object
            compare(question.line1Text, "Delete Library")
            compare(question.line2Text, "Continue deleting library:Lead Vox?")
            question.closed(true)
            tryVerify(() => rowOf(list.menuModel, "Lead Vox") < 0, 5000)
        }

        function test_recallCloses() {
            const popup = makePopup(channels.inputChannels.get(0), 0)
            popup.tabs.currentIndex = 0
            const list = popup.channelList
            verify(list.items.count > 0)
            list.selectRow(0)
            const closed = createTemporaryObject(spyComponent, this, { target: popup, signalName: "closed" })
            mouseClick(findChild(list, "recallLibraryButton"))
            compare(closed.count, 1)
        }
    }

    Component {
        id: spyComponent
        SignalSpy {}
    }
}
