import QtQuick
import QtTest
import OvQml 1.0
import ConnectionInterfaceSingleton 1.0
import "qrc:/"

// The library file page on an offline session: a user library stored from a channel,
// copied into a working folder made for the test with the title bar's report, the rows
// with the kind of library, and a damaged library file that can be seen but not taken.
PagesWindow {
    id: mainWindow

    ConnectionPages {
        id: pages
        mainPage: mainWindow.mainPage
        popupManager: mainWindow.popupMgr
    }

    // What the page reports in the title bar.
    QtObject {
        id: titleBar
        property var messages: []
        function showInformationMessage(text, colour) { messages = messages.concat([text + "|" + colour]) }
    }

    Component {
        id: filePage
        LibraryFileManager { anchors.fill: parent; z: 10; buttonWidth: 200; buttonHeight: 100 }
    }

    TestCase {
        name: "LibraryFileManager"
        when: windowShown

        readonly property var status: ConnectionInterface.connectionManager.normalConnection
        readonly property var machine: pages.uiConnectionStateMachine
        readonly property var libraries: ConnectionInterface.libraryManager
        readonly property var workingFS: ConnectionInterface.workingFSManager
        readonly property url workingFolder: testHomeUrl + "/library-files-work"

        function initTestCase() {
            tryCompare(machine.disconnectedState, "active", true)
            const finder = status.unitFinderModel
            finder.model.currentIndex = finder.offlineModeIndex
            mouseClick(findChild(pages.loginPage, "connectButton"))
            tryCompare(status, "currentState", ConnectionInterfaceStateMachine.ConnectedState, 10000)
            const input = ConnectionInterface.channelManager.inputChannels.get(0)
            verify(libraries.qmlHelper.storeLibraryFromChannel(input, 5, "Vocal PEQ"))
            tryVerify(() => rowOf(libraries.userLibModel, "Vocal PEQ") >= 0, 5000)
        }

        function cleanupTestCase() {
            // The next page tests start without a working folder, as this one did.
            workingFS.workingDirUrl = testHomeUrl + "/no-library-folder"
            status.logoutSignal()
            tryCompare(machine.disconnectedState, "active", true, 10000)
        }

        function init() {
            failOnWarning(/.?/)
            titleBar.messages = []
        }

        function rowOf(model, text) {
            for (let i = 0; i < model.items.count; ++i) {
                if (model.items.get(i).buttonText === text)
                    return i
            }
            return -1
        }

        function test_1_titlesAndToWorkingNeedsAWorkingFolder() {
            workingFS.workingDirUrl = testHomeUrl + "/no-library-folder"
            tryVerify(() => !workingFS.workingDirIsValid)
            const page = createTemporaryObject(filePage, mainWindow)
            compare(findChild(page, "localPanel").title, "Local Library Files")
            compare(findChild(page, "workingPanel").title, "Working Library Files")
            libraries.userLibModel.currentIndex = rowOf(libraries.userLibModel, "Vocal PEQ")
            verify(page.localUsable)
            verify(!findChild(page, "toWorkingButton").enabled)
        }

        function test_2_copyToWorkingAndTheDamagedFile() {
            verify(workingFS.createValidWorkingDirectory(workingFolder))
            workingFS.workingDirUrl = workingFolder
            tryVerify(() => workingFS.workingDirIsValid)
            const page = createTemporaryObject(filePage, mainWindow)
            const storage = libraries.storageUserLibModel
            const before = storage.items.count
            const local = rowOf(libraries.userLibModel, "Vocal PEQ")
            libraries.userLibModel.currentIndex = local
            mouseClick(findChild(page, "toWorkingButton"))
            tryCompare(storage.items, "count", before + 1, 5000)
            compare(titleBar.messages, ["Copied Vocal PEQ|lime"])

            // The rows carry the library's kind; the working one its file number too.
            page.localListBox.listView.positionViewAtIndex(local, ListView.Contain)
            wait(0)
            const localRow = page.localListBox.listView.itemAtIndex(local)
            compare(findChild(localRow, "typeText").text, libraries.substringForFileType(5))
            verify(!findChild(localRow, "positionText").visible)
            verify(!findChild(localRow, "fileNumberText").visible)
            const row = rowOf(storage, "Vocal PEQ")
            page.workingListBox.listView.positionViewAtIndex(row, ListView.Contain)
            wait(0)
            const workingRow = page.workingListBox.listView.itemAtIndex(row)
            compare(findChild(workingRow, "fileNumberText").text.length, 3)
            verify(!findChild(workingRow, "invalidMark").visible)

            // A damaged file shows its mark and cannot be taken to local.
            verify(testFiles.writeText(workingFolder + "/LIBRARY/LIB099.DAT", "not a library"))
            tryCompare(storage.items, "count", before + 2, 5000)
            // Listed under its file name, having none inside.
            const damaged = rowOf(storage, "LIB099.DAT")
            page.workingListBox.listView.positionViewAtIndex(damaged, ListView.Contain)
            wait(0)
            const damagedRow = page.workingListBox.listView.itemAtIndex(damaged)
            verify(findChild(damagedRow, "invalidMark").visible)
            mouseClick(findChild(damagedRow, "nameText"))
            compare(storage.currentIndex, damaged)
            verify(!findChild(page, "toLocalButton").enabled)
            verify(findChild(page, "deleteWorkingButton").enabled)
        }
    }
}
