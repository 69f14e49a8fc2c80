import QtQuick
import QtTest
import OvQml 1.0
import ConnectionInterfaceSingleton 1.0
import "qrc:/"

// The Shows tab of the offline main window's Utility page as drawn: without a working
// folder "Store New" is drawn at half opacity and the strip's text is orange; with one
// the button is drawn whole and the text white.
TestCase {
    name: "ShowPageDrawn"

    property var window: null
    property var machine: null
    readonly property var status: ConnectionInterface.connectionManager.normalConnection
    readonly property var workingFS: ConnectionInterface.workingFSManager

    function initTestCase() {
        const component = Qt.createComponent("qrc:/main.qml")
        compare(component.status, Component.Ready, component.errorString())
        window = component.createObject(null)
        verify(window !== null)
        window.width = 1024
        window.height = 713
        machine = findChild(window, "connectionPages").uiConnectionStateMachine
        tryVerify(() => window.visible && window.width === 1024, 5000)
        tryVerify(() => window.contentItem.width === 1024 && window.contentItem.height === 713, 5000)
        waitForRendering(window.contentItem)
        tryCompare(machine.disconnectedState, "active", true, 10000)
        const finder = status.unitFinderModel
        finder.model.currentIndex = finder.offlineModeIndex
        mouseClick(findChild(findChild(window, "connectionPages").loginPage, "connectButton"))
        tryCompare(machine, "isConnected", true, 10000)
        tryCompare(ConnectionInterface.connectionManager, "offlineMode", true, 10000)
        workingFS.workingDirUrl = testHomeUrl + "/no-show-folder"
        ConnectionInterface.menu.selectedPage = MenuManager.Utility
        tryVerify(() => findChild(window, "storeNewButton") !== null && findChild(window, "storeNewButton").visible,
                  5000)
        waitForRendering(window.contentItem)
    }

    function cleanupTestCase() {
        ConnectionInterface.menu.selectedPage = MenuManager.Processing
        workingFS.workingDirUrl = testHomeUrl + "/no-show-folder"
        status.logoutSignal()
        tryCompare(machine.disconnectedState, "active", true, 10000)
        window.destroy()
    }

    function init() {
        failOnWarning(/.?/)
    }

    function grab() {
        waitForRendering(window.contentItem)
        return grabImage(window.contentItem)
    }

    // The brightest and the most orange pixel over an item's area.
    function scan(image, item) {
        const origin = item.mapToItem(window.contentItem, 0, 0)
        let brightest = 0
        let orange = false
        for (let y = Math.ceil(origin.y); y < Math.floor(origin.y + item.height); ++y) {
            for (let x = Math.ceil(origin.x); x < Math.floor(origin.x + item.width); ++x) {
                const c = image.pixel(x, y)
                brightest = Math.max(brightest, Math.min(c.r, c.g, c.b))
                if (c.r > 0.8 && c.g > 0.4 && c.g < 0.75 && c.b < 0.3)
                    orange = true
            }
        }
        return { brightest: brightest, orange: orange }
    }

    function test_storeNewAndTheStripFollowTheWorkingFolder() {
        const store = findChild(window, "storeNewButton")
        const label = findChild(store, "labelText")
        const folderText = findChild(window, "workingDirectoryText")
        verify(!workingFS.workingDirIsValid)
        let image = grab()
        const dim = scan(image, label)
        // White at half opacity over what lies behind the button.
        const corner = store.mapToItem(window.contentItem, -3, store.height / 2)
        const behind = image.pixel(Math.floor(corner.x), Math.floor(corner.y))
        const expected = behind.g + 0.5 * (1 - behind.g)
        verify(Math.abs(dim.brightest - expected) < 0.05, "half-opacity label: " + dim.brightest + " for " + expected)
        verify(scan(image, folderText).orange, "the invalid-folder text is orange")

        const folder = testHomeUrl + "/drawn-show-folder"
        verify(workingFS.createValidWorkingDirectory(folder))
        workingFS.workingDirUrl = folder
        tryVerify(() => workingFS.workingDirIsValid)
        tryVerify(() => store.enabled)
        image = grab()
        const whole = scan(image, label)
        verify(whole.brightest > 0.85, "whole label: " + whole.brightest)
        const text = scan(image, folderText)
        verify(!text.orange)
        verify(text.brightest > 0.85)
    }
}
