import QtQuick
import QtTest
import OvQml 1.0
import GuiSettingsSingleton 1.0
import ConnectionInterfaceSingleton 1.0
import "qrc:/"

// Every text of the offline main window is set in one of the program's two fonts (Open
// Sans and the seven-segment one): the item tree is walked on every page, and with the
// divider at each of its positions on the processing page and on every tab of the pages
// with tabs.
TestCase {
    name: "ProgramFonts"

    property var window: null
    property var machine: null
    readonly property var status: ConnectionInterface.connectionManager.normalConnection
    readonly property var menu: ConnectionInterface.menu

    function initTestCase() {
        const component = Qt.createComponent("qrc:/main.qml")
        compare(component.status, Component.Ready, component.errorString())
        window = component.createObject(null)
        verify(window !== null)
        machine = findChild(window, "connectionPages").uiConnectionStateMachine
    }

    function cleanupTestCase() {
        window.destroy()
    }

    function init() {
        failOnWarning(/.?/)
    }

    // Where an item sits, for the failure message: the last of its object names up to the window.
    function path(item) {
        const names = []
        for (let i = item; i && i !== window.contentItem; i = i.parent)
            names.unshift(i.objectName !== "" ? i.objectName : String(i).replace(/\(.*$/, ""))
        return names.slice(-4).join("/")
    }

    // The texts (and the font names of drawn items) below item set in another family. An
    // empty text draws nothing (and is laid out in its family when it gets a text).
    function strangers(item, families, found) {
        if (item.text !== "") {
            if (item.fontInfo !== undefined && item.font !== undefined) {
                if (families.indexOf(item.fontInfo.family) < 0)
                    found.push(path(item) + " \"" + String(item.text).slice(0, 20) + "\": " + item.fontInfo.family
                               + " (asked for \"" + item.font.family + "\")")
            } else if (item.font !== undefined && item.text !== undefined) {
                if (families.indexOf(item.font.family) < 0)
                    found.push(path(item) + ": " + item.font.family)
            }
            if (typeof item.fontFamily === "string" && families.indexOf(item.fontFamily) < 0)
                found.push(path(item) + " fontFamily \"" + item.fontFamily + "\"")
        }
        for (let i = 0; i < item.children.length; ++i)
            strangers(item.children[i], families, found)
        return found
    }

    function checkFonts(what) {
        waitForRendering(window.contentItem)
        const families = [GuiSettings.fontSettings.normalFamily, GuiSettings.fontSettings.digitalFamily]
        const found = strangers(window.contentItem, families, [])
        verify(found.length === 0, what + ": " + found.length + " texts not in " + families.join(" or ") + ":\n"
               + found.slice(0, 20).join("\n"))
    }

    function test_everyPageInTheProgramsFonts() {
        compare(GuiSettings.fontSettings.normalFamily, "Open Sans")
        verify(GuiSettings.fontSettings.digitalFamily.startsWith("DSEG7"), GuiSettings.fontSettings.digitalFamily)
        tryCompare(machine.disconnectedState, "active", true, 10000)
        checkFonts("login")
        const finder = status.unitFinderModel
        finder.model.currentIndex = finder.offlineModeIndex
        mouseClick(findChild(findChild(window, "connectionPages").loginPage, "connectButton"))
        tryCompare(machine, "isConnected", true, 10000)
        tryCompare(ConnectionInterface.connectionManager, "offlineMode", true, 10000)
        tryCompare(status, "currentState", ConnectionInterfaceStateMachine.ConnectedState, 10000)

        menu.selectedPage = MenuManager.Processing
        for (const position of ["middle", "top", "bottom", "middle"]) {
            menu.barPosition = position
            tryCompare(menu, "barPosition", position)
            checkFonts("processing, divider " + position)
        }
        // With the divider at the top the strips show their on keys and pans.
        menu.barPosition = "top"
        const strips = findChild(window, "channelTray").listView.contentItem.children
        let first = null
        for (let i = 0; i < strips.length && !first; ++i) {
            if (strips[i].channel && strips[i].channel.channelIndex === 0)
                first = strips[i]
        }
        verify(first, "input 1's strip")
        tryVerify(() => findChild(first, "onButton") !== null && findChild(first, "panControl") !== null, 5000)
        const on = findChild(findChild(first, "onButton"), "label")
        compare(on.text, "On")
        compare(on.fontInfo.family, "Open Sans")
        menu.barPosition = "middle"
        const pages = [[MenuManager.Routing, "processingPage"], [MenuManager.Meters, "meterPage"],
                       [MenuManager.Scenes, "scenesPage"], [MenuManager.Setup, "setupPage"],
                       [MenuManager.Utility, "utilityPage"], [MenuManager.IOPatch, "ioPatchPage"],
                       [MenuManager.DevPage, "devPage"]]
        for (const [page, slot] of pages) {
            menu.selectedPage = page
            tryVerify(() => findChild(window, slot).visible && findChild(window, slot).item !== null, 5000, slot)
            checkFonts(slot + " (" + page + ")")
            // Every tab of the pages that have tabs, each made when first shown.
            const content = findChild(window, slot).item
            const tabs = content.tabList ? content.tabList.count : 0
            for (let tab = 1; tab < tabs; ++tab) {
                content.currentIndex = tab
                checkFonts(slot + ", tab " + tab)
            }
            if (tabs > 0)
                content.currentIndex = 0
        }
        menu.selectedPage = MenuManager.Processing

        status.logoutSignal()
        tryCompare(machine.disconnectedState, "active", true, 10000)
    }
}
