import QtQuick
import QtTest
import OvQml 1.0
import GuiSettingsSingleton 1.0
import ConnectionInterfaceSingleton 1.0
import PersistentLocalSettingsSingleton 1.0
import "qrc:/"

// The main window in an offline session against the program's own objects: the editor
// theme, the metering rule, the title bar, the page buttons and logging out.
TestCase {
    name: "MainWindowOffline"

    property var window: null
    property var machine: null
    readonly property var status: ConnectionInterface.connectionManager.normalConnection
    readonly property var menu: ConnectionInterface.menu
    readonly property var slotNames: ["processingPage", "meterPage", "scenesPage", "setupPage",
                                      "utilityPage", "ioPatchPage", "devPage"]

    SignalSpy { id: pageChangedSpy; target: ConnectionInterface.menu; signalName: "selectedPageChanged" }
    SignalSpy { id: clickedSpy; signalName: "titleMenuClickedSignal" }
    SignalSpy { id: backSpy; signalName: "titleMenuBackClickedSignal" }
    SignalSpy { id: processingShownSpy; signalName: "visibleChanged" }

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

    function slot(name) {
        return findChild(window, name)
    }

    function visibleSlots() {
        return slotNames.filter(name => slot(name).visible)
    }

    function pageButton(text) {
        return findChild(findChild(window, "titleBar"), "pageButton_" + text)
    }

    function logInOffline() {
        tryCompare(machine.disconnectedState, "active", true, 10000)
        const pages = findChild(window, "connectionPages")
        const finder = status.unitFinderModel
        finder.model.currentIndex = finder.offlineModeIndex
        mouseClick(findChild(pages.loginPage, "connectButton"))
        tryCompare(machine, "isConnected", true, 10000)
        tryCompare(ConnectionInterface.connectionManager, "offlineMode", true, 10000)
        tryCompare(status, "currentState", ConnectionInterfaceStateMachine.ConnectedState, 10000)
        // The main page is made as the session starts; its title bar's buttons take their
        // places when it is first laid out and drawn.
        waitForRendering(window.contentItem)
    }

    function test_offlineSession() {
        const mainPage = findChild(window, "mainPage")
        const metering = PersistentLocalSettings.offlineMetering
        const keptMetering = metering.value
        metering.value = false

        // Before the login: the live theme, and nothing of the main page made yet.
        verify(!mainPage.visible)
        verify(window.theme === window.liveTheme)
        verify(!mainPage.contentMade)
        for (const name of ["titleBar", "sessionMenu", "itemOptionsMenu"].concat(slotNames))
            compare(findChild(window, name), null, name)

        logInOffline()
        verify(mainPage.visible)
        verify(mainPage.contentMade)
        clickedSpy.target = findChild(window, "titleBar")
        backSpy.target = findChild(window, "processingPage")
        processingShownSpy.target = findChild(window, "processingPage")
        // The editor theme on the main page; meters follow the offline metering setting.
        verify(window.theme === window.editorTheme)
        compare(findChild(mainPage, "mainPageBackground").color, Qt.color("#3B3C3C"))
        verify(!GuiSettings.metersEnabled)
        metering.value = true
        verify(GuiSettings.metersEnabled)
        metering.value = false
        verify(!GuiSettings.metersEnabled)

        // The title bar of the editor.
        const titleBar = findChild(window, "titleBar")
        compare(findChild(titleBar, "consoleName").text, menu.editorSettings.offlineUnitString)
        verify(["TZ-S", "TZ-M", "TZ-L", "TZ-X"].indexOf(findChild(titleBar, "consoleName").text) >= 0)
        verify(findChild(titleBar, "informationText").text.startsWith("Current: "))

        // Processing is shown and the only page made.
        compare(menu.selectedPage, MenuManager.Processing)
        compare(visibleSlots(), ["processingPage"])
        for (const name of slotNames)
            compare(slot(name).loaded, name === "processingPage", name)
        verify(findChild(pageButton("Processing"), "selectedBackground").visible)
        verify(!findChild(pageButton("Routing"), "selectedBackground").visible)
        const processingItem = slot("processingPage").item

        // Libraries for the selected main LR's processing; none on the meter page.
        const lib = findChild(titleBar, "libButton")
        verify(lib.enabled)
        compare(lib.opacity, 1)
        menu.selectedPage = MenuManager.Meters
        verify(!lib.enabled)
        compare(lib.opacity, 0.3)
        menu.selectedPage = MenuManager.Processing

        // Routing keeps the same processing page.
        clickedSpy.clear()
        mouseClick(pageButton("Routing"))
        compare(menu.selectedPage, MenuManager.Routing)
        compare(clickedSpy.count, 1)
        compare(clickedSpy.signalArguments[0][0], MenuManager.Routing)
        compare(visibleSlots(), ["processingPage"])
        verify(slot("processingPage").item === processingItem)
        verify(findChild(pageButton("Routing"), "selectedBackground").visible)

        // The selected page's button goes back instead of selecting.
        pageChangedSpy.clear()
        backSpy.clear()
        clickedSpy.clear()
        mouseClick(pageButton("Routing"))
        compare(pageChangedSpy.count, 0)
        compare(clickedSpy.count, 0)
        compare(backSpy.count, 1)
        compare(backSpy.signalArguments[0][0], MenuManager.Routing)

        // Every button shows its page, each made once.
        const buttons = [["Meters", "meterPage"], ["Scenes", "scenesPage"], ["Setup", "setupPage"],
                         ["Utility", "utilityPage"], ["IO Patch", "ioPatchPage"], ["Processing", "processingPage"]]
        const made = {}
        for (const [text, name] of buttons) {
            mouseClick(pageButton(text))
            compare(visibleSlots(), [name], text)
            verify(slot(name).item !== null, name)
            made[name] = slot(name).item
        }
        for (const [text, name] of buttons) {
            mouseClick(pageButton(text))
            verify(slot(name).item === made[name], name)
        }
        compare(slot("meterPage").item.pageName, "Meters")
        compare(slot("ioPatchPage").item.pageName, "IO Patch")
        // A connection warning makes the processing page drop and rebuild what it shows.
        processingShownSpy.clear()
        machine.connectionWarning()
        compare(processingShownSpy.count, 2)
        verify(slot("processingPage").visible)
        verify(slot("processingPage").item === processingItem)

        // The Back key asks before logging out; Escape closes the question.
        const popups = findChild(window, "popupMgr").popups.children
        verify(mainPage.activeFocus)
        keyClick(Qt.Key_Back)
        compare(popups.length, 1)
        compare(popups[0].object.line1Text, "Confirm Logout")
        keyClick(Qt.Key_Escape)
        tryCompare(popups, "length", 0)
        verify(machine.connectedState.active)
        verify(mainPage.activeFocus)

        // The library popup closes on Escape and gives the keys back to the page.
        mouseClick(lib)
        compare(popups.length, 1)
        compare(popups[0].object.objectName, "libraryPopup")
        verify(popups[0].object.activeFocus)
        keyClick(Qt.Key_Escape)
        tryCompare(popups, "length", 0)
        verify(mainPage.activeFocus)

        // The developer page has no button.
        menu.selectedPage = MenuManager.DevPage
        compare(visibleSlots(), ["devPage"])
        menu.selectedPage = MenuManager.Processing

        // Help without its file: the window's alert says so, with the file's path.
        const sessionMenu = findChild(window, "sessionMenu")
        sessionMenu.menu.activate(sessionMenu.menu.activeModel.find(e => e.buttonText === "Help"))
        compare(popups.length, 1)
        const helpAlert = popups[0].object
        compare(helpAlert.line1Text, "Help Not Available")
        verify(helpAlert.line2Text.startsWith("The help file is missing:\n"), helpAlert.line2Text)
        verify(helpAlert.line2Text.endsWith("/help/Connection_Help.html"), helpAlert.line2Text)
        tryCompare(helpAlert, "opacity", 1)
        keyClick(Qt.Key_Escape)
        tryCompare(popups, "length", 0)

        // Logging out through the session menu.
        mouseClick(findChild(titleBar, "logoutButton"))
        compare(sessionMenu.state, "visible")
        DataCache.fxDynamicEq_ThreshFilter = 0
        compare(sessionMenu.menu.activeModel.map(e => e.buttonText), ["Push Show...", "Pull Show...", "Help", "Logout"])
        sessionMenu.menu.activate(sessionMenu.menu.activeModel[3])
        compare(popups.length, 1)
        compare(popups[0].object.line1Text, "Confirm Logout")
        // Return answers Logout.
        keyClick(Qt.Key_Return)
        tryCompare(machine.disconnectedState, "active", true, 10000)
        verify(!mainPage.visible)
        verify(findChild(window, "connectionPages").loginPage.visible)
        // What the main page showed stays made for the next session.
        verify(findChild(window, "titleBar") === titleBar)
        // The connection's cleanup leaves it offline until the next connection; the
        // connection pages keep the live theme all the same.
        tryCompare(ConnectionInterface.connectionManager, "offlineMode", true)
        verify(window.theme === window.liveTheme)
        verify(!GuiSettings.metersEnabled)
        compare(menu.selectedPage, MenuManager.Processing)
        // The session's view choices start over.
        compare(DataCache.fxDynamicEq_ThreshFilter, 1)
        metering.value = keptMetering
    }
}
