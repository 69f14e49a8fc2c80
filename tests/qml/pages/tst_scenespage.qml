import QtQuick
import QtTest
import OvQml 1.0
import ConnectionInterfaceSingleton 1.0
import "qrc:/"

// The Scenes page on an offline session: the scene list of the chosen model's default
// show, storing, the confirmations and the tabs.
PagesWindow {
    id: mainWindow

    ConnectionPages {
        id: pages
        mainPage: mainWindow.mainPage
        popupManager: mainWindow.popupMgr
    }

    Component {
        id: scenesPage
        ScenesPage { anchors.fill: parent; z: 10 }
    }

    Component {
        id: renumberDialog
        CueRenumberDialog {}
    }

    TestCase {
        name: "ScenesPage"
        when: windowShown

        function init() {
            failOnWarning(/.?/)
        }

        readonly property var status: ConnectionInterface.connectionManager.normalConnection
        readonly property var machine: pages.uiConnectionStateMachine
        readonly property var scenes: ConnectionInterface.sceneManager

        function initTestCase() {
            tryCompare(machine.disconnectedState, "active", true)
            const finder = status.unitFinderModel
            finder.model.currentIndex = finder.offlineModeIndex
            mouseClick(findChild(pages.loginPage, "connectButton"))
            tryCompare(status, "currentState", ConnectionInterfaceStateMachine.ConnectedState, 10000)
            // Earlier test files log console users in; their scene range may still apply.
            scenes.SceneRangeChangedSlot(0, 299)
            tryVerify(() => scenes.filteredSceneMenuModel.items.count === 300, 10000)
        }

        function cleanupTestCase() {
            status.logoutSignal()
            tryCompare(machine.disconnectedState, "active", true, 10000)
        }

        function openPopups() {
            return mainWindow.popupMgr.popups.children
        }

        function closeAllPopups() {
            mainWindow.popupMgr.destroyMatching(() => true)
            wait(0)
        }

        function rowTextAt(list, row) {
            list.listView.positionViewAtIndex(row, ListView.Contain)
            wait(0)
            const item = list.listView.itemAtIndex(row)
            return item ? findChild(item, "rowText").text : ""
        }

        function test_offlineTabsAndRows() {
            const page = createTemporaryObject(scenesPage, mainWindow)
            const tabs = findChild(page, "scenesTabList")
            compare(tabs.count, 3)
            compare(page.tabs.map(t => t.buttonText), ["Scene Manager", "Global Filter", "Safes"])
            const setup = findChild(page, "sceneSetup")
            verify(setup.visible)
            compare(findChild(setup, "modeTabs").count, 1)
            const list = findChild(setup, "sceneList")
            compare(list.listView.count, 300)
            verify(rowTextAt(list, 0).indexOf("1) ") === 0)
            verify(rowTextAt(list, 299).indexOf("300) ") === 0)
            tabs.currentIndex = 1
            verify(findChild(page, "globalFilterSetup").visible)
            verify(!setup.visible)
            tabs.currentIndex = 2
            verify(findChild(page, "sceneSafeSetup").visible)
        }

        function test_storeOnAnEmptySlotThenOverwriteAsks() {
            closeAllPopups()
            const page = createTemporaryObject(scenesPage, mainWindow)
            const setup = findChild(page, "sceneSetup")
            const list = findChild(setup, "sceneList")
            // The first empty slot of the default show.
            let row = -1
            for (let i = 0; i < list.listView.count; ++i) {
                if (scenes.filteredSceneMenuModel.items.get(i).type === SceneManager.EMPTY) { row = i; break }
            }
            verify(row >= 0)
            const slot = scenes.typeIndexFromListIndex(row)
            list.currentIndex = row
            compare(setup.selectionValid, false)
            verify(!findChild(setup, "goButton").enabled)
            mouseClick(findChild(setup, "storeButton"))
            compare(openPopups().length, 0)
            tryVerify(() => scenes.filteredSceneMenuModel.items.get(row).type === SceneManager.STORED, 5000)
            compare(rowTextAt(list, row), (slot + 1) + ") Scene " + (slot + 1))
            verify(findChild(list.listView.itemAtIndex(row), "tickIcon").visible)

            list.currentIndex = row
            verify(setup.selectionValid)
            mouseClick(findChild(setup, "storeButton"))
            compare(openPopups().length, 1)
            const dialog = openPopups()[0].object
            compare(dialog.line1Text, "Overwrite Scene")
            compare(dialog.line2Text, "This will overwrite scene:<br>" + (slot + 1) + ") Scene " + (slot + 1) + "<br><br>Continue?")
            // Escape cancels the overwrite.
            keyClick(Qt.Key_Escape)
            tryVerify(() => openPopups().length === 0)

            mouseClick(findChild(setup, "goButton"))
            compare(openPopups()[0].object.line1Text, "Recall Scene")
            closeAllPopups()
            mouseClick(findChild(setup, "deleteButton"))
            compare(openPopups()[0].object.line1Text, "Delete Scene")
            // Return answers OK: the scene goes again.
            keyClick(Qt.Key_Return)
            tryVerify(() => scenes.filteredSceneMenuModel.items.get(row).type === SceneManager.EMPTY, 5000)
            closeAllPopups()
        }

        function sceneNames() {
            const items = scenes.filteredSceneMenuModel.items
            const names = []
            for (let i = 0; i < items.count; ++i)
                names.push(items.get(i).buttonText)
            return names
        }

        // A rename through the name box keeps to the name rules: an empty name is not
        // taken, a longer one is cut to 16 characters, and characters outside the rule
        // (outside Latin-1, accented, or outside the rule's marks) cannot be entered, whether
        // typed or pasted.
        // Nothing but the renamed scene changes.
        function test_renameFollowsTheNameRules_data() {
            return [
                { tag: "empty", keys: [Qt.Key_Delete], name: "" },
                { tag: "17 characters", keys: "ABCDEFGHIJKLMNOPQ", name: "ABCDEFGHIJKLMNOP" },
                { tag: "typed refused character", keys: "Mix# 2", name: "Mix 2" },
                { tag: "pasted accent", keys: "Mix", pasted: "\u00e9", name: "Mix" },
                { tag: "pasted outside Latin-1", keys: "Mix", pasted: " \u20ac\u9f13", name: "Mix" }
            ]
        }
        function test_renameFollowsTheNameRules(data) {
            closeAllPopups()
            const page = createTemporaryObject(scenesPage, mainWindow)
            const setup = findChild(page, "sceneSetup")
            const list = findChild(setup, "sceneList")
            const row = 11
            const slot = scenes.typeIndexFromListIndex(row)
            scenes.storeScene(slot, "Verse", true)
            tryVerify(() => scenes.filteredSceneMenuModel.items.get(row).type === SceneManager.STORED, 5000)
            scenes.renameScene("Verse", slot)
            tryVerify(() => scenes.filteredSceneMenuModel.items.get(row).buttonText === "Verse", 5000)
            list.currentIndex = row
            const before = sceneNames()

            mouseClick(findChild(setup, "nameBox"))
            compare(openPopups().length, 1)
            const dialog = openPopups()[0].object
            tryVerify(() => dialog.opened && dialog.input.activeFocus)
            for (const key of data.keys)
                keyClick(key)
            if (data.pasted !== undefined)
                dialog.input.insert(dialog.input.cursorPosition, data.pasted)
            compare(dialog.input.text, data.name)
            keyClick(Qt.Key_Return)
            if (data.name === "") {
                // Not acceptable: the prompt stays until Escape, and the name with it.
                compare(openPopups().length, 1)
                verify(!dialog.okEnabled)
                keyClick(Qt.Key_Escape)
            }
            tryVerify(() => openPopups().length === 0)
            const expected = before.slice()
            if (data.name !== "")
                expected[row] = data.name
            tryVerify(() => scenes.filteredSceneMenuModel.items.get(row).buttonText === expected[row], 5000)
            wait(100)
            compare(sceneNames(), expected)
            scenes.deleteScene(slot)
            tryVerify(() => scenes.filteredSceneMenuModel.items.get(row).type === SceneManager.EMPTY, 5000)
        }

        // The recall filter of a scene closes on Escape as a release beside it does.
        function test_recallFilterClosesOnEscape() {
            closeAllPopups()
            const page = createTemporaryObject(scenesPage, mainWindow)
            const setup = findChild(page, "sceneSetup")
            const list = findChild(setup, "sceneList")
            const row = 12
            const slot = scenes.typeIndexFromListIndex(row)
            scenes.storeScene(slot, "Chorus", true)
            tryVerify(() => scenes.filteredSceneMenuModel.items.get(row).type === SceneManager.STORED, 5000)
            list.currentIndex = row
            mouseClick(findChild(setup, "recallFilterButton"))
            tryVerify(() => setup.recallFilterPopup !== null && openPopups().length === 1)
            verify(openPopups()[0].object.activeFocus)
            keyClick(Qt.Key_Escape)
            tryVerify(() => setup.recallFilterPopup === null && openPopups().length === 0)
            scenes.deleteScene(slot)
            tryVerify(() => scenes.filteredSceneMenuModel.items.get(row).type === SceneManager.EMPTY, 5000)
        }

        // The cue renumbering closes on Escape and says so.
        function test_renumberDialogClosesOnEscape() {
            closeAllPopups()
            const descriptor = {}
            mainWindow.popupMgr.createPopup(renumberDialog, descriptor)
            const dialog = descriptor.object.object
            verify(dialog.activeFocus)
            const closed = createTemporaryObject(closedSpy, mainWindow, { target: dialog })
            keyClick(Qt.Key_Escape)
            compare(closed.count, 1)
            tryVerify(() => openPopups().length === 0)
        }

        function test_crossfadeShowsSecondsAndTheClock() {
            const page = createTemporaryObject(scenesPage, mainWindow)
            const setup = findChild(page, "sceneSetup")
            const list = findChild(setup, "sceneList")
            const row = 7
            const slot = scenes.typeIndexFromListIndex(row)
            scenes.storeScene(slot, "Fade", true)
            tryVerify(() => scenes.filteredSceneMenuModel.items.get(row).type === SceneManager.STORED, 5000)
            list.currentIndex = row
            scenes.setCrossFade(row, 2500)
            tryCompare(scenes.filteredSceneMenuModel.items.get(row), "crossFade", 2500, 5000)
            compare(findChild(setup, "crossfadeControl").text, "2.5 s")
            rowTextAt(list, row)
            verify(findChild(list.listView.itemAtIndex(row), "clockIcon").visible)
            scenes.deleteScene(slot)
            tryVerify(() => scenes.filteredSceneMenuModel.items.get(row).type === SceneManager.EMPTY, 5000)
        }
    }

    Component {
        id: closedSpy
        SignalSpy { signalName: "closed" }
    }
}
