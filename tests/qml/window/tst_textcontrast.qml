import QtQuick
import QtTest
import OvQml 1.0
import ConnectionInterfaceSingleton 1.0
import "TextContrast.js" as TextContrast

// Every text of the offline main window can be read as drawn: against what lies behind
// it, its contrast ratio is at least 4.5, on each landed page with the title bar's page
// titles and in the item options menu, at the window's first size and at 1024 x 713;
// the page titles and the menu's title also in the smallest window, where type is
// smallest.
TestCase {
    name: "TextContrast"

    property var window: null
    property var machine: null
    readonly property var status: ConnectionInterface.connectionManager.normalConnection
    readonly property real minimum: 4.5

    function initTestCase() {
        const component = Qt.createComponent("qrc:/main.qml")
        compare(component.status, Component.Ready, component.errorString())
        window = component.createObject(null)
        verify(window !== null)
        machine = findChild(window, "connectionPages").uiConnectionStateMachine
        resize(1024, 713)
        tryCompare(machine.disconnectedState, "active", true, 10000)
        const finder = status.unitFinderModel
        finder.model.currentIndex = finder.offlineModeIndex
        mouseClick(findChild(findChild(window, "connectionPages").loginPage, "connectButton"))
        tryCompare(machine, "isConnected", true, 10000)
        tryCompare(ConnectionInterface.connectionManager, "offlineMode", true, 10000)
        tryVerify(() => findChild(window, "mainPage").visible && findChild(window, "titleBar").height > 0)
    }

    function cleanupTestCase() {
        status.logoutSignal()
        tryCompare(machine.disconnectedState, "active", true, 10000)
        window.destroy()
    }

    function init() {
        failOnWarning(/.?/)
    }

    function cleanup() {
        const popupMgr = findChild(window, "popupMgr")
        popupMgr.destroyAllNonPersistentWindows()
        tryCompare(popupMgr.popups.children, "length", 0)
        ConnectionInterface.menu.selectedPage = MenuManager.Processing
    }

    // The platform gives the window its size a moment after it is asked.
    function resize(width, height) {
        window.width = width
        window.height = height
        tryVerify(() => window.visible && window.contentItem.width === width && window.contentItem.height === height,
                  5000)
        tryCompare(window, "isResizing", false)
    }

    function lowContrast(root, skipped) {
        waitForRendering(window.contentItem)
        return TextContrast.lowContrast(window.contentItem, grabImage(window.contentItem), root, minimum, skipped)
    }

    function showPage(page, slotName) {
        ConnectionInterface.menu.selectedPage = page
        const slot = findChild(window, slotName)
        tryVerify(() => slot.visible && slot.item !== null)
        return slot
    }

    // The copy/paste/reset menu of an item, opened at a press on an empty part of the
    // processing page.
    function openItemOptions() {
        showPage(MenuManager.Processing, "processingPage")
        mouseClick(window.contentItem, 0.2 * window.width, 0.4 * window.height)
        findChild(window, "mainPage").showItemOptionsDialog({
            title: "Input 1 Gate",
            channelIndex: 0,
            copyPasteReset: { cprType: CopyPasteResetDriver.CPR_TYPE_NULL, canCopy: true, canPaste: true, canReset: true }
        })
        const popups = findChild(window, "popupMgr").popups.children
        compare(popups.length, 1)
        const menu = popups[0].object
        tryCompare(menu, "opacity", 1)
        verify(findChild(menu, "menuTitle").visible)
        return menu
    }

    function test_pages_data() {
        const pages = [
            // The strips and the mini meters' labels have their colours and places checked
            // by the strip tests. The preamp meter's dB digits are a few pixels high: the
            // corners of their ink box land on the glyphs' coloured edges, which is no
            // measure of the background.
            { name: "Processing", page: MenuManager.Processing, slot: "processingPage",
              skipped: ["channelBank", "processingMiddleContent", "preampMeterScale"] },
            { name: "Scenes", page: MenuManager.Scenes, slot: "scenesPage" },
            { name: "Setup", page: MenuManager.Setup, slot: "setupPage" },
            { name: "Utility", page: MenuManager.Utility, slot: "utilityPage" }
        ]
        const rows = []
        for (const [width, height] of [[960, 540], [1024, 713]]) {
            for (const page of pages)
                rows.push(Object.assign({ tag: page.name + " " + width + "x" + height, width: width, height: height }, page))
        }
        return rows
    }

    // The page with the title bar above it.
    function test_pages(data) {
        resize(data.width, data.height)
        const slot = showPage(data.page, data.slot)
        const skipped = (data.skipped || []).map(name => findChild(slot, name))
        for (const item of skipped)
            verify(item !== null)
        const low = lowContrast(findChild(window, "titleBar")).concat(lowContrast(slot, skipped))
        compare(low, [], "texts below a contrast of " + minimum)
    }

    function test_itemOptionsMenu_data() {
        return [ { tag: "640x480", width: 640, height: 480 }, { tag: "960x540", width: 960, height: 540 },
                 { tag: "1024x713", width: 1024, height: 713 } ]
    }

    // Its title and its entries, over the page.
    function test_itemOptionsMenu(data) {
        resize(data.width, data.height)
        const menu = openItemOptions()
        compare(lowContrast(menu), [], "texts below a contrast of " + minimum)
    }

    // The page titles of the title bar in the smallest window.
    function test_pageTitlesInTheSmallestWindow() {
        resize(640, 480)
        showPage(MenuManager.Scenes, "scenesPage")
        const titleBar = findChild(window, "titleBar")
        compare(lowContrast(titleBar), [], "texts below a contrast of " + minimum)
    }
}
