import QtQuick
import QtTest
import OvQml 1.0
import ConnectionInterfaceSingleton 1.0
import "qrc:/"

// The scene file page on an offline session: the console's slots against the scene
// files of a working folder made for the test, the buttons' texts and states, copies in
// both directions, the title bar's report and delete with its confirmation.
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
        SceneFileManager { anchors.fill: parent; z: 10; buttonWidth: 200; buttonHeight: 100 }
    }

    TestCase {
        name: "SceneFileManager"
        when: windowShown

        readonly property var status: ConnectionInterface.connectionManager.normalConnection
        readonly property var machine: pages.uiConnectionStateMachine
        readonly property var scenes: ConnectionInterface.sceneManager
        readonly property var workingFS: ConnectionInterface.workingFSManager
        readonly property url workingFolder: testHomeUrl + "/scene-files-work"
        readonly property int slot: 4

        function initTestCase() {
            tryCompare(machine.disconnectedState, "active", true)
            const finder = status.unitFinderModel
            finder.model.currentIndex = finder.offlineModeIndex
            mouseClick(findChild(pages.loginPage, "connectButton"))
            tryCompare(status, "currentState", ConnectionInterfaceStateMachine.ConnectedState, 10000)
            scenes.SceneRangeChangedSlot(0, 299)
            tryVerify(() => scenes.filteredSceneMenuModel.items.count === 300, 10000)
            scenes.storeScene(slot, "Alpha", true)
            tryVerify(() => scenes.filteredSceneMenuModel.items.get(slot).type === SceneManager.STORED, 5000)
            scenes.renameScene("Alpha", slot)
            tryCompare(scenes.filteredSceneMenuModel.items.get(slot), "buttonText", "Alpha", 5000)
        }

        function cleanupTestCase() {
            scenes.deleteScene(slot)
            status.logoutSignal()
            tryCompare(machine.disconnectedState, "active", true, 10000)
        }

        function init() {
            failOnWarning(/.?/)
            titleBar.messages = []
        }

        function openPopups() {
            return mainWindow.popupMgr.popups.children
        }

        function button(page, name) {
            return findChild(page, name)
        }

        function test_1_toWorkingNeedsAValidWorkingFolder() {
            verify(!workingFS.workingDirIsValid)
            const page = createTemporaryObject(filePage, mainWindow)
            compare(findChild(page, "localPanel").title, "Local Scene Files")
            compare(findChild(page, "workingPanel").title, "Working Scene Files")
            scenes.filteredSceneMenuModel.currentIndex = slot
            verify(page.localUsable)
            verify(!button(page, "toWorkingButton").enabled)
            verify(!button(page, "toLocalButton").enabled)
        }

        function test_2_copiesBothWaysAndDeletes() {
            verify(workingFS.createValidWorkingDirectory(workingFolder))
            workingFS.workingDirUrl = workingFolder
            tryVerify(() => workingFS.workingDirIsValid)
            const page = createTemporaryObject(filePage, mainWindow)
            const storage = scenes.storageSceneMenuModel
            const before = storage.items.count

            scenes.filteredSceneMenuModel.currentIndex = slot
            const toWorking = button(page, "toWorkingButton")
            verify(toWorking.enabled)
            compare(toWorking.label, "To Working >")
            mouseClick(toWorking)
            tryCompare(storage.items, "count", before + 1, 5000)
            compare(titleBar.messages, ["Copied Alpha|lime"])

            // The new file, chosen in the working list, with its number and no warning mark.
            const row = storage.items.count - 1
            mouseClick(findChild(page.workingListBox.listView.itemAtIndex(row), "nameText"))
            compare(page.masterMenu, page.constWorkingList)
            compare(storage.currentIndex, row)
            compare(button(page, "toWorkingButton").label, "Overwrite\nWorking   >")
            const fileRow = page.workingListBox.listView.itemAtIndex(row)
            verify(findChild(fileRow, "fileNumberText").visible)
            compare(findChild(fileRow, "fileNumberText").text.length, 3)
            verify(!findChild(fileRow, "invalidMark").visible)

            // Focus on the local list with both chosen: the to-local key overwrites the named slot.
            page.localListBox.listView.positionViewAtIndex(slot, ListView.Contain)
            wait(0)
            mouseClick(findChild(page.localListBox.listView.itemAtIndex(slot), "nameText"))
            compare(page.masterMenu, page.constLocalList)
            compare(button(page, "toLocalButton").label, "<   Overwrite\nLocal")
            mouseClick(button(page, "toLocalButton"))
            compare(openPopups().length, 1)
            compare(openPopups()[0].object.line1Text, "Scene:Alpha")
            compare(openPopups()[0].object.line2Text,
                    "The local Scene file contents will be overwritten\nAre you sure you want to proceed?")
            openPopups()[0].object.closed(false)
            tryCompare(mainWindow.popupMgr.popups.children, "length", 0)

            // Delete is a working-list action, and asks first.
            verify(!button(page, "deleteWorkingButton").enabled)
            mouseClick(findChild(page.workingListBox.listView.itemAtIndex(row), "nameText"))
            verify(button(page, "deleteWorkingButton").enabled)
            mouseClick(button(page, "deleteWorkingButton"))
            compare(openPopups()[0].object.line2Text,
                    "The selected Scene file on working will be deleted\nAre you sure you want to proceed?")
            openPopups()[0].object.closed(true)
            tryCompare(storage.items, "count", before, 5000)
        }
    }
}
