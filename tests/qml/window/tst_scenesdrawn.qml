import QtQuick
import QtTest
import OvQml 1.0
import ConnectionInterfaceSingleton 1.0
import "qrc:/"

// The Scenes page of the offline main window as drawn: the crossfade bar of the chosen
// scene fills its share of the track, and the recall filter's tab dot turns from a
// black ring to a red disc once an item of that tab is blocked.
TestCase {
    name: "ScenesDrawn"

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
        window.height = 713
        machine = findChild(window, "connectionPages").uiConnectionStateMachine
        tryVerify(() => window.visible && window.width === 1024, 5000)
        // The platform gives the window its size a moment after it shows: a click before
        // the pages take it can land where a button was, not where it is.
        tryVerify(() => window.contentItem.width === 1024 && window.contentItem.height === 713, 5000)
        waitForRendering(window.contentItem)
        tryCompare(machine.disconnectedState, "active", true, 10000)
        const finder = status.unitFinderModel
        finder.model.currentIndex = finder.offlineModeIndex
        mouseClick(findChild(findChild(window, "connectionPages").loginPage, "connectButton"))
        tryCompare(machine, "isConnected", true, 10000)
        tryCompare(ConnectionInterface.connectionManager, "offlineMode", true, 10000)
        tryVerify(() => scenes.filteredSceneMenuModel.items.count === 300, 10000)
        // The main page is made as the session starts: its buttons take their places
        // when it is first laid out and drawn.
        waitForRendering(window.contentItem)
    }

    function cleanupTestCase() {
        status.logoutSignal()
        tryCompare(machine.disconnectedState, "active", true, 10000)
        window.destroy()
    }

    function init() {
        failOnWarning(/.?/)
    }

    function pixelAt(image, item, x, y) {
        const point = item.mapToItem(window.contentItem, x, y)
        return image.pixel(Math.floor(point.x), Math.floor(point.y))
    }

    function grab() {
        waitForRendering(window.contentItem)
        return grabImage(window.contentItem)
    }

    function isWhite(c) { return c.r > 0.85 && c.g > 0.85 && c.b > 0.85 }
    function isBlack(c) { return c.r < 0.2 && c.g < 0.2 && c.b < 0.2 }
    function isRed(c) { return c.r > 0.7 && c.g < 0.35 && c.b < 0.35 }

    function panelTitled(root, title) {
        let found = null
        const walk = (item) => {
            for (let i = 0; i < item.children.length && !found; ++i) {
                const child = item.children[i]
                if (child.driverList !== undefined && child.title === title)
                    found = child
                else
                    walk(child)
            }
        }
        walk(root)
        return found
    }

    function test_crossfadeBarAndRecallFilterDot() {
        mouseClick(findChild(findChild(window, "titleBar"), "pageButton_Scenes"))
        const slotItem = findChild(window, "scenesPage")
        tryVerify(() => slotItem.visible && slotItem.item !== null)
        const page = slotItem.item
        const setup = findChild(page, "sceneSetup")
        const list = findChild(setup, "sceneList")
        tryCompare(list.listView, "count", 300)
        // A page made on its first showing still opens on its first row.
        waitForRendering(list)
        verify(list.listView.atYBeginning, "the list opened scrolled to " + list.listView.contentY)

        // Store on the first empty row, give it 2.5 s and choose it.
        let row = -1
        for (let i = 0; i < list.listView.count && row < 0; ++i) {
            if (scenes.filteredSceneMenuModel.items.get(i).type === SceneManager.EMPTY)
                row = i
        }
        verify(row >= 0)
        const slot = scenes.typeIndexFromListIndex(row)
        list.currentIndex = row
        mouseClick(findChild(setup, "storeButton"))
        tryVerify(() => scenes.filteredSceneMenuModel.items.get(row).type === SceneManager.STORED, 5000)
        scenes.setCrossFade(row, 2500)
        tryCompare(scenes.filteredSceneMenuModel.items.get(row), "crossFade", 2500, 5000)
        list.currentIndex = row
        const fade = findChild(setup, "crossfadeControl")
        tryCompare(fade, "text", "2.5 s")

        // The white run along the top row of the bar ends an eighth of the way along.
        const bar = findChild(fade, "rangeBar")
        const track = fade.width - 2 * fade.inset
        verify(track > 40, "track " + track)
        let image = grab()
        const rowY = bar.y + 0.5
        let run = 0
        while (run < track && isWhite(pixelAt(image, fade, fade.inset + run + 0.5, rowY)))
            ++run
        verify(Math.abs(run - track / 8) <= 1.5, "white run " + run + " of " + track)
        for (const share of [0.25, 0.5, 0.9]) {
            verify(isBlack(pixelAt(image, fade, fade.inset + share * track, rowY)),
                   "track beyond the run at " + share)
        }

        // The recall filter of that scene: the Input / FX dot a ring, then red.
        DataCache.selectedSceneFilterTab = 0
        mouseClick(findChild(setup, "recallFilterButton"))
        const drivers = ConnectionInterface.sceneFilterManager.sceneFilterDrivers
        tryVerify(() => drivers.sceneFilterReady, 5000)
        let popup = null
        tryVerify(() => (popup = setup.recallFilterPopup !== null ? findChild(window, "filterSetup") : null) !== null
                        && popup.visible, 5000)
        compare(findChild(window, "sceneName").text, (slot + 1) + ") Scene " + (slot + 1))
        const inputFxTab = findChild(popup.filterTypeMenu, "tab0")
        compare(findChild(inputFxTab, "tabText").text, "Input / FX")
        const dot = findChild(inputFxTab, "dot")
        verify(dot.width >= 3, "dot " + dot.width)
        // The dot's pixels: a dark ring round a light middle, nothing red.
        const dotPixels = (picture) => {
            const all = []
            for (let y = 0; y < dot.height; ++y) {
                for (let x = 0; x < dot.width; ++x)
                    all.push(pixelAt(picture, dot, x + 0.5, y + 0.5))
            }
            return all
        }
        const brightness = (c) => (c.r + c.g + c.b) / 3
        const centre = (picture) => pixelAt(picture, dot, dot.width / 2, dot.height / 2)
        image = grab()
        let pixels = dotPixels(image)
        verify(!pixels.some(isRed), "a red pixel in the dot before blocking")
        const darkest = Math.min(...pixels.map(brightness))
        verify(darkest < 0.5, "no ring: darkest " + darkest)
        verify(brightness(centre(image)) > darkest + 0.3, "the dot is filled: " + centre(image))

        const patch = findChild(findChild(panelTitled(popup, "Inputs"), "entry0"), "button")
        compare(patch.text, "Allow")
        mouseClick(patch)
        tryCompare(patch, "text", "Block", 5000)
        tryCompare(dot, "color", Qt.color("red"), 5000)
        image = grab()
        verify(isRed(centre(image)), "dot after blocking: " + centre(image))
        pixels = dotPixels(image)
        verify(pixels.filter(isRed).length >= pixels.length / 3, "the red disc")

        // Allow it again and close the filter; the scene goes.
        mouseClick(patch)
        tryCompare(patch, "text", "Allow", 5000)
        setup.closeRecallFilter()
        scenes.deleteScene(slot)
        tryVerify(() => scenes.filteredSceneMenuModel.items.get(row).type === SceneManager.EMPTY, 5000)
    }
}
