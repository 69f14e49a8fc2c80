import QtQuick
import QtTest
import OvQml 1.0
import ConnectionInterfaceSingleton 1.0

// The offline main window as it reaches the screen after the login: the editor's
// background, the title bar with the selected page button on its white rounded
// rectangle, and after "Setup" that page in place of the processing page.
TestCase {
    name: "MainWindowDrawn"

    property var window: null
    property var machine: null
    readonly property var status: ConnectionInterface.connectionManager.normalConnection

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
    }

    function cleanupTestCase() {
        window.destroy()
    }

    function init() {
        failOnWarning(/.?/)
    }

    // The colour at a point of item, from a grab of the whole window.
    function pixelAt(image, item, x, y) {
        const point = item.mapToItem(window.contentItem, x, y)
        return image.pixel(Math.round(point.x), Math.round(point.y))
    }

    function compareColor(actual, expected, what) {
        const e = Qt.color(expected)
        const near = (a, b) => Math.abs(a - b) <= 2 / 255
        verify(near(actual.r, e.r) && near(actual.g, e.g) && near(actual.b, e.b),
               what + ": " + actual + " is not " + e)
    }

    function test_offlineMainWindowAfterLogin() {
        tryCompare(machine.disconnectedState, "active", true, 10000)
        const finder = status.unitFinderModel
        finder.model.currentIndex = finder.offlineModeIndex
        mouseClick(findChild(findChild(window, "connectionPages").loginPage, "connectButton"))
        tryCompare(machine, "isConnected", true, 10000)
        tryCompare(ConnectionInterface.connectionManager, "offlineMode", true, 10000)
        ConnectionInterface.menu.selectedPage = MenuManager.Processing

        const mainPage = findChild(window, "mainPage")
        const titleBar = findChild(window, "titleBar")
        const processing = findChild(titleBar, "pageButton_Processing")
        const routing = findChild(titleBar, "pageButton_Routing")
        tryVerify(() => mainPage.visible && titleBar.height > 0)
        waitForRendering(window.contentItem)
        let image = grabImage(window.contentItem)

        // The editor's background below the title bar, away from the page's text.
        compareColor(pixelAt(image, mainPage, 4, mainPage.height - 4), "#3B3C3C", "background")
        // The selected button stands on white; the next one on the translucent panel.
        compareColor(pixelAt(image, processing, 3, processing.height / 2), "white",
                     "selected button")
        const unselected = pixelAt(image, routing, 3, routing.height / 2)
        verify(unselected.r < 0.6, "unselected button: " + unselected)
        // The logo and the logout icon draw something lighter than the bar.
        let lit = 0
        const logo = findChild(titleBar, "logo")
        for (let x = 0; x < logo.width; x += 2) {
            if (pixelAt(image, logo, x, logo.height / 2).g > 0.6)
                ++lit
        }
        verify(lit > 0, "the logo is drawn")

        // Setup in place of the processing page, its button now on white.
        mouseClick(findChild(titleBar, "pageButton_Setup"))
        const setup = findChild(window, "setupPage")
        tryVerify(() => setup.visible && setup.item !== null)
        waitForRendering(window.contentItem)
        image = grabImage(window.contentItem)
        const setupButton = findChild(titleBar, "pageButton_Setup")
        compareColor(pixelAt(image, setupButton, 3, setupButton.height / 2), "white",
                     "selected Setup button")
        verify(pixelAt(image, processing, 3, processing.height / 2).r < 0.6,
               "Processing no longer selected")
        verify(!findChild(window, "processingPage").visible)

        status.logoutSignal()
        tryCompare(machine.disconnectedState, "active", true, 10000)
    }
}
