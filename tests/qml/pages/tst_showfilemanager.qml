import QtQuick
import QtTest
import OvQml 1.0
import ConnectionInterfaceSingleton 1.0
import "qrc:/"

// The show page, the working-folder strip and the folder dialog on an offline session:
// storing a show into a working folder made for the test, its recall and rename, the
// results the user is told, the save-only form, the template popup and the busy notice;
// the folder dialog's answers to a working folder, a SHOWS folder and a new folder.
PagesWindow {
    id: mainWindow

    ConnectionPages {
        id: pages
        mainPage: mainWindow.mainPage
        popupManager: mainWindow.popupMgr
    }

    Component {
        id: showPage
        ShowFileManager { anchors.fill: parent; z: 10; buttonWidth: 200; buttonHeight: 100 }
    }
    Component {
        id: browserComponent
        WorkingDirectoryBrowser { width: 800; height: 120; z: 10 }
    }

    // The show manager as the page sees it, answering what a test sets.
    Component {
        id: managerStandIn
        QtObject {
            property var shows: QtObject {
                property int currentIndex: 0
                property ListModel items: ListModel { ListElement { buttonText: "Gig"; value: 1; subtext: "" } }
            }
            property var defaultShowTypes: null
            property bool busy: false
            property string busyReason: ""
            property int free: 0
            property int recallResult: 0
            property var defaults: []
            signal rebuiltShowModelSignal()
            function freeShowSlotAvailable() { return free }
            function evaluateWorkingShowDirIsValid() { return true }
            function recallShow(index) { return recallResult }
            function recallDefaultShow(index) { defaults = defaults.concat([index]) }
            function stringFromShowResult(result) { return ConnectionInterface.showManager.stringFromShowResult(result) }
        }
    }
    Component {
        id: failureStandIn
        QtObject { property int lastImportFailureCount: 0 }
    }

    TestCase {
        name: "ShowFileManager"
        when: windowShown

        readonly property var status: ConnectionInterface.connectionManager.normalConnection
        readonly property var machine: pages.uiConnectionStateMachine
        readonly property var shows: ConnectionInterface.showManager
        readonly property var workingFS: ConnectionInterface.workingFSManager
        readonly property url workingFolder: testHomeUrl + "/show-files-work"

        function initTestCase() {
            tryCompare(machine.disconnectedState, "active", true)
            const finder = status.unitFinderModel
            finder.model.currentIndex = finder.offlineModeIndex
            mouseClick(findChild(pages.loginPage, "connectButton"))
            tryCompare(status, "currentState", ConnectionInterfaceStateMachine.ConnectedState, 10000)
        }

        function cleanupTestCase() {
            // The next page tests start without a working folder, as this one did.
            workingFS.workingDirUrl = testHomeUrl + "/no-such-folder"
            status.logoutSignal()
            tryCompare(machine.disconnectedState, "active", true, 10000)
        }

        function init() {
            failOnWarning(/.?/)
        }

        function cleanup() {
            const open = openPopups()
            for (let i = 0; i < open.length; ++i)
                open[i].destroy()
            wait(0)
        }

        function openPopups() {
            return Array.from(mainWindow.popupMgr.popups.children)
        }

        function onlyPopup() {
            const open = openPopups()
            compare(open.length, 1)
            return open[0].object
        }

        function answer(right) {
            onlyPopup().closed(right)
            wait(0)
        }

        function test_1_withoutAWorkingFolder() {
            workingFS.workingDirUrl = testHomeUrl + "/no-such-folder"
            tryVerify(() => !workingFS.workingDirIsValid)
            const page = createTemporaryObject(showPage, mainWindow)
            const store = findChild(page, "storeNewButton")
            verify(!store.enabled)
            compare(store.opacity, 0.5)
            const browser = createTemporaryObject(browserComponent, mainWindow)
            const text = findChild(browser, "workingDirectoryText")
            compare(text.text, "Set valid working directory!")
            compare(text.color, Qt.color("orange"))
            // The desktop build has no share facility.
            verify(!findChild(page, "shareButton").visible)
        }

        function test_2_storeRecallAndRename() {
            verify(workingFS.createValidWorkingDirectory(workingFolder))
            workingFS.workingDirUrl = workingFolder
            tryVerify(() => workingFS.workingDirIsValid)
            const page = createTemporaryObject(showPage, mainWindow)
            const before = shows.shows.items.count
            mouseClick(findChild(page, "storeNewButton"))
            const prompt = onlyPopup()
            compare(prompt.dialogText, "Enter new show name:")
            compare(prompt.maximumLength, 16)
            compare(prompt.input.text, "")
            prompt.input.text = "Friday Gig"
            prompt.accept()
            tryCompare(shows.shows.items, "count", before + 1, 5000)
            wait(0)
            compare(openPopups().length, 0)
            compare(page.lastStoreNewIndex, -1)
            verify(!page.bShowSelected)

            // Chosen in the list: its name in the box, recall asks first and reports.
            let row = -1
            for (let i = 0; i < shows.shows.items.count; ++i) {
                if (shows.shows.items.get(i).buttonText === "Friday Gig")
                    row = i
            }
            verify(row >= 0)
            shows.shows.currentIndex = row
            compare(page.selectedShowName, "Friday Gig")
            compare(page.nameBox.boxText, "Friday Gig")
            mouseClick(findChild(page, "recallButton"))
            compare(onlyPopup().line1Text, "Show")
            compare(onlyPopup().line2Text,
                    "All current settings, scenes and libraries will be overwritten.<br>Are you sure you want to proceed?")
            answer(true)
            tryVerify(() => openPopups().length === 1 && openPopups()[0].object.line1Text === "Show Recall", 10000)
            compare(onlyPopup().line2Text, "Success")
            answer(true)

            shows.shows.currentIndex = row
            page.rename("Saturday")
            tryVerify(() => {
                for (let i = 0; i < shows.shows.items.count; ++i) {
                    if (shows.shows.items.get(i).buttonText === "Saturday")
                        return true
                }
                return false
            }, 5000)
        }

        function test_3_resultTexts_data() {
            return [
                { tag: "storage full", free: -5, title: "Show store failed", text: "Storage full" },
                { tag: "damaged state", recall: -3, title: "Show Recall Failed", text: "Current state invalid" },
                { tag: "imports failed", recall: 0, scenes: 2, libraries: 1, title: "Show Recall",
                  text: "Failed to import: 2 scenes and 1 library" },
                { tag: "one scene", recall: 0, scenes: 1, libraries: 0, title: "Show Recall",
                  text: "Failed to import: 1 scene" },
                { tag: "libraries", recall: 0, scenes: 0, libraries: 3, title: "Show Recall",
                  text: "Failed to import: 3 libraries" }
            ]
        }

        function test_3_resultTexts(data) {
            const manager = createTemporaryObject(managerStandIn, this,
                                                  { free: data.free ?? 0, recallResult: data.recall ?? 0 })
            const page = createTemporaryObject(showPage, mainWindow, {
                showManager: manager,
                sceneManager: createTemporaryObject(failureStandIn, this, { lastImportFailureCount: data.scenes ?? 0 }),
                libraryManager: createTemporaryObject(failureStandIn, this,
                                                      { lastImportFailureCount: data.libraries ?? 0 })
            })
            if (data.free !== undefined) {
                mouseClick(findChild(page, "storeNewButton"))
            } else {
                mouseClick(findChild(page, "recallButton"))
                answer(true)
            }
            // The result itself: no name prompt before a failed store.
            compare(onlyPopup().line1Text, data.title)
            compare(onlyPopup().line2Text, data.text)
        }

        function test_4_saveOnlyFormStoresAndOverwritesOnly() {
            const page = createTemporaryObject(showPage, mainWindow, { saveOnlyMode: true })
            for (const name of ["recallButton", "shareButton", "deleteButton", "newButton"])
                verify(!findChild(page, name).visible, name)
            verify(findChild(page, "storeNewButton").visible)
            verify(findChild(page, "overwriteButton").visible)
        }

        function test_5_templateAndBusyNotice() {
            const manager = createTemporaryObject(managerStandIn, this, { defaultShowTypes: shows.defaultShowTypes })
            const page = createTemporaryObject(showPage, mainWindow, { showManager: manager })
            mouseClick(findChild(page, "newButton"))
            const picker = findChild(onlyPopup(), "templatePicker")
            verify(picker.count > 0)
            mouseClick(findChild(onlyPopup(), "createNewButton"))
            wait(0)
            compare(onlyPopup().line1Text, "Current Show/Scene/Library changes will be lost.")
            answer(true)
            compare(manager.defaults.length, 1)

            manager.busyReason = "Recalling show"
            manager.busy = true
            compare(openPopups()[0].name, "MainPageBlockingPopUp")
            compare(findChild(onlyPopup(), "busyText").text, "Recalling show\nPlease wait")
            manager.busy = false
            wait(0)
            compare(openPopups().length, 0)
        }

        function test_6_folderDialogAnswers() {
            const browser = createTemporaryObject(browserComponent, mainWindow)
            const dialog = findChild(browser, "workingFolderDialog")
            const accepted = createTemporaryObject(signalSpyComponent, this, { target: dialog, signalName: "acceptedSignal" })

            // A working folder is taken as it is.
            dialog.folderChosen(workingFolder)
            compare(workingFS.workingDirUrl, workingFolder)
            compare(accepted.count, 1)
            compare(openPopups().length, 0)

            // Its SHOWS folder offers the parent.
            dialog.folderChosen(workingFolder + "/SHOWS")
            compare(onlyPopup().line1Text, "Use Parent Directory?")
            compare(onlyPopup().line2Text, "A valid structure was found in the parent directory")
            answer(true)
            compare(workingFS.workingDirUrl, workingFolder)
            compare(accepted.count, 2)

            // A new folder is offered the layout and, holding no shows, asks nothing more.
            const fresh = testHomeUrl + "/fresh-working-folder"
            dialog.folderChosen(fresh)
            compare(onlyPopup().line1Text, "Selected folder has incorrect layout")
            compare(onlyPopup().line2Text, "Create Working Directory structure?")
            answer(true)
            compare(openPopups().length, 0)
            compare(accepted.count, 3)
            tryVerify(() => workingFS.workingDirIsValid)
            compare(workingFS.workingDirUrl, fresh)
            compare(findChild(browser, "workingDirectoryText").color, Qt.color("white"))
        }
    }

    Component {
        id: signalSpyComponent
        SignalSpy {}
    }
}
