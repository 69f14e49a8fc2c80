import QtQuick
import QtTest
import OvQml 1.0
import ConnectionInterfaceSingleton 1.0
import "qrc:/"

// The Scenes page of the offline main window as a user works it: the name box follows
// the chosen scene through renames and a new session, the rename prompt starts from the
// scene's name, the title bar names the scene chosen as next and the one just recalled, nothing of the filter and
// safes pages covers one of their buttons, and the page's tab texts fit.
TestCase {
    name: "ScenesSession"
    when: windowShown

    property var window: null
    property var machine: null
    readonly property var status: ConnectionInterface.connectionManager.normalConnection
    readonly property var scenes: ConnectionInterface.sceneManager

    function initTestCase() {
        const component = Qt.createComponent("qrc:/main.qml")
        compare(component.status, Component.Ready, component.errorString())
        window = component.createObject(null)
        verify(window !== null)
        window.width = 1024
        window.height = 768
        machine = findChild(window, "connectionPages").uiConnectionStateMachine
        tryVerify(() => window.contentItem.width === 1024 && window.contentItem.height === 768, 5000)
        logInOffline()
    }

    function cleanupTestCase() {
        status.logoutSignal()
        tryCompare(machine.disconnectedState, "active", true, 10000)
        window.destroy()
    }

    function init() {
        failOnWarning(/.?/)
    }

    function logInOffline() {
        tryCompare(machine.disconnectedState, "active", true, 10000)
        const finder = status.unitFinderModel
        finder.model.currentIndex = finder.offlineModeIndex
        mouseClick(findChild(findChild(window, "connectionPages").loginPage, "connectButton"))
        tryCompare(machine, "isConnected", true, 10000)
        tryCompare(ConnectionInterface.connectionManager, "offlineMode", true, 10000)
        tryCompare(status, "currentState", ConnectionInterfaceStateMachine.ConnectedState, 10000)
        // Earlier test files log console users in; their scene range may still apply.
        scenes.SceneRangeChangedSlot(0, 299)
        tryVerify(() => scenes.filteredSceneMenuModel.items.count === 300, 10000)
        waitForRendering(window.contentItem)
    }

    // The scene manager page, reached by the title bar's Scenes button.
    function openSceneSetup() {
        mouseClick(findChild(findChild(window, "titleBar"), "pageButton_Scenes"))
        tryVerify(() => findChild(window, "scenesTabList") !== null && findChild(window, "scenesTabList").visible, 5000)
        chooseScenesTab("Scene Manager")
        tryVerify(() => findChild(window, "sceneSetup") !== null && findChild(window, "sceneSetup").visible, 5000)
        const setup = findChild(window, "sceneSetup")
        waitForRendering(window.contentItem)
        return setup
    }

    function entry(slot) {
        return scenes.fullSceneMenuModel.items.get(slot)
    }

    function emptySlot(slot) {
        if (entry(slot).type !== SceneManager.EMPTY) {
            scenes.deleteScene(slot)
            tryCompare(entry(slot), "type", SceneManager.EMPTY, 5000)
        }
    }

    function clickRow(setup, row) {
        const list = findChild(setup, "sceneList")
        list.listView.positionViewAtIndex(row, ListView.Contain)
        waitForRendering(window.contentItem)
        mouseClick(list.listView.itemAtIndex(row))
        tryCompare(list, "currentIndex", row, 2000)
    }

    function popups() {
        const children = findChild(window, "popupMgr").popups.children
        let open = []
        for (let i = 0; i < children.length; ++i)
            open.push(children[i].object)
        return open
    }

    // The rename prompt opened by a click on the name box.
    function openPrompt(setup) {
        mouseClick(findChild(setup, "nameBox"))
        tryVerify(() => popups().length === 1, 2000)
        const prompt = popups()[0]
        verify(findChild(prompt, "okButton") !== null)
        tryVerify(() => prompt.opened, 2000)
        return prompt
    }

    function rename(setup, slot, name) {
        const prompt = openPrompt(setup)
        prompt.input.text = name
        mouseClick(findChild(prompt, "okButton"))
        tryCompare(entry(slot), "buttonText", name, 5000)
        tryVerify(() => popups().length === 0, 2000)
    }

    function store(setup, slot) {
        clickRow(setup, slot)
        mouseClick(findChild(setup, "storeButton"))
        tryCompare(entry(slot), "type", SceneManager.STORED, 5000)
    }

    function boxText(setup) {
        return findChild(findChild(setup, "nameBox"), "boxText").text
    }

    function test_nameBoxFollowsTheChoiceAfterARename() {
        const setup = openSceneSetup()
        emptySlot(0)
        emptySlot(1)
        store(setup, 0)
        store(setup, 1)
        clickRow(setup, 0)
        compare(boxText(setup), "Scene 1")
        rename(setup, 0, "Intro")
        compare(boxText(setup), "Intro")
        clickRow(setup, 1)
        compare(boxText(setup), "Scene 2")
        clickRow(setup, 0)
        compare(boxText(setup), "Intro")

        // A new session: the box still follows the choice.
        status.logoutSignal()
        tryCompare(machine.disconnectedState, "active", true, 10000)
        logInOffline()
        const again = openSceneSetup()
        clickRow(again, 1)
        compare(boxText(again), entry(1).buttonText)
        clickRow(again, 0)
        compare(boxText(again), entry(0).buttonText)
        emptySlot(0)
        emptySlot(1)
    }

    function test_renamePromptStartsFromTheStoredName() {
        const setup = openSceneSetup()
        emptySlot(2)
        store(setup, 2)
        compare(entry(2).buttonText, "Scene 3")
        const prompt = openPrompt(setup)
        compare(prompt.text, "Scene 3")
        compare(prompt.input.text, "Scene 3")
        findChild(window, "popupMgr").destroyMatching(() => true)
        tryVerify(() => popups().length === 0, 2000)
        emptySlot(2)
    }

    function test_titleBarNamesTheSceneJustRecalled() {
        const setup = openSceneSetup()
        const information = findChild(findChild(window, "titleBar"), "informationText")
        emptySlot(2)
        store(setup, 2)
        // The chosen scene is the next one, named once it is stored.
        compare(scenes.nextScene, "Scene 3")
        verify(information.text.indexOf("<br>Next: Scene 3") > 0, information.text)
        mouseClick(findChild(setup, "goButton"))
        tryVerify(() => popups().length === 1, 2000)
        const confirmation = popups()[0]
        compare(confirmation.line1Text, "Recall Scene")
        mouseClick(findChild(confirmation, "dialogButton1"))
        tryCompare(scenes, "currentScene", "Scene 3", 1000)
        verify(information.text.indexOf("Current: Scene 3<br>") === 0, information.text)
        emptySlot(2)
    }

    function setWindowSize(width, height) {
        window.width = width
        window.height = height
        tryVerify(() => window.contentItem.width === width && window.contentItem.height === height, 5000)
        waitForRendering(window.contentItem)
    }

    // The Scenes page's entry of that text in the list at its left.
    function chooseScenesTab(text) {
        const tabs = findChild(window, "scenesTabList")
        const view = findChild(tabs, "selectionListView")
        for (let i = 0; i < view.count; ++i) {
            if (tabs.entryText(view.itemAtIndex(i) ? tabs.model[i] : null) === text) {
                mouseClick(view.itemAtIndex(i))
                tryCompare(tabs, "currentIndex", i, 2000)
                waitForRendering(window.contentItem)
                return
            }
        }
        fail("no tab " + text)
    }

    function descendants(root, accept) {
        let found = []
        const walk = (item) => {
            for (let i = 0; i < item.children.length; ++i) {
                const child = item.children[i]
                if (accept(child))
                    found.push(child)
                walk(child)
            }
        }
        walk(root)
        return found
    }

    function sceneRect(item) {
        const p = item.mapToItem(null, 0, 0)
        return { x: p.x, y: p.y, width: item.width, height: item.height }
    }

    function contains(ancestor, item) {
        for (let i = item; i; i = i.parent) {
            if (i === ancestor)
                return true
        }
        return false
    }

    // The topmost item of a page at a point of the scene, by childAt from the page down.
    function topItemAt(root, x, y) {
        let item = root
        for (;;) {
            const p = item.mapFromItem(null, x, y)
            const child = item.childAt(p.x, p.y)
            if (!child)
                return item
            item = child
        }
    }

    // Every shown button of the page is its topmost item under the button's own centre
    // (found from `layer`, the page or the popup holding it, down), and no text other
    // than its own overlaps it.
    function checkButtonsClear(page, layer, where) {
        const buttons = descendants(page, (item) => item.visible && item.latchingColor !== undefined
                                                     && item.width > 0 && item.height > 0)
        verify(buttons.length > 0, where)
        const texts = descendants(page, (item) => item.visible && item.opacity > 0 && item.text !== undefined
                                                   && item.text !== "" && item.contentWidth !== undefined
                                                   && item.font !== undefined)
        for (const button of buttons) {
            const r = sceneRect(button)
            const label = where + " " + button.text + " at " + Math.round(r.x) + "," + Math.round(r.y)
            const top = topItemAt(layer, r.x + r.width / 2, r.y + r.height / 2)
            verify(contains(button, top), label + " is covered by " + top + " " + top.objectName)
            for (const text of texts) {
                if (contains(button, text))
                    continue
                const t = sceneRect(text)
                const overlaps = t.x < r.x + r.width - 0.5 && r.x < t.x + t.width - 0.5
                                 && t.y < r.y + r.height - 0.5 && r.y < t.y + t.height - 0.5
                verify(!overlaps, label + " lies under the text " + JSON.stringify(text.text))
            }
        }
        return buttons.length
    }

    function checkEveryTab(setup, layer, barName, where) {
        const bar = findChild(setup, barName)
        let buttons = 0
        for (let i = 0; i < bar.tabs.length; ++i) {
            mouseClick(findChild(bar, "tab" + i))
            tryCompare(bar, "selectedIndex", i, 2000)
            waitForRendering(window.contentItem)
            buttons += checkButtonsClear(setup, layer, where + " " + bar.tabs[i])
        }
        return buttons
    }

    function test_filterPagesLeaveEveryButtonClear_data() {
        return [ { tag: "1024 x 768", width: 1024, height: 768 }, { tag: "1920 x 1080", width: 1920, height: 1080 } ]
    }

    function test_filterPagesLeaveEveryButtonClear(data) {
        setWindowSize(data.width, data.height)
        const setup = openSceneSetup()

        chooseScenesTab("Global Filter")
        const global = findChild(window, "globalFilterSetup")
        verify(global.visible)
        compare(checkEveryTab(global, findChild(window, "scenesPage"), "filterTypeMenu", "global filter"), 18 + 40 + 21)

        chooseScenesTab("Safes")
        const safes = findChild(window, "sceneSafeSetup")
        verify(safes.visible)
        verify(checkEveryTab(safes, findChild(window, "scenesPage"), "safeTypeMenu", "safes") > 0)

        chooseScenesTab("Scene Manager")
        emptySlot(5)
        store(setup, 5)
        mouseClick(findChild(setup, "recallFilterButton"))
        tryVerify(() => popups().length === 1, 2000)
        const filter = popups()[0]
        const inner = findChild(filter, "filterSetup")
        tryVerify(() => !findChild(filter, "syncingOverlay").visible, 5000)
        waitForRendering(window.contentItem)
        compare(checkEveryTab(inner, filter, "filterTypeMenu", "recall filter"), 18 + 40 + 21)
        filter.closed()
        tryVerify(() => popups().length === 0, 2000)
        emptySlot(5)
        setWindowSize(1024, 768)
    }

    // At the window's first size every tab text of the Scenes page is whole.
    function test_tabTextsFitAtTheDefaultSize() {
        setWindowSize(1024, 768)
        openSceneSetup()
        let checked = 0
        for (const name of ["Scene Manager", "Global Filter", "Safes"]) {
            chooseScenesTab(name)
            const page = findChild(window, "scenesPage")
            const bars = descendants(page, (item) => item.visible && (item.orientation !== undefined && item.entryText !== undefined
                                                                      || item.markedTabs !== undefined))
            verify(bars.length > 0, name)
            for (const bar of bars) {
                const texts = descendants(bar, (item) => item.visible && item.text !== undefined && item.text !== ""
                                                         && item.truncated !== undefined)
                verify(texts.length > 0, name)
                for (const text of texts) {
                    ++checked
                    verify(!text.truncated, name + ": " + JSON.stringify(text.text) + " is cut")
                    verify(text.contentWidth <= text.width + 0.5 && text.x >= -0.5
                           && text.x + text.width <= text.parent.width + 0.5,
                           name + ": " + JSON.stringify(text.text) + " runs over its tab")
                }
            }
        }
        verify(checked > 10)
    }
}
