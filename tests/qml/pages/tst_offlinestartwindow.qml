import QtQuick
import QtTest
import OvQml 1.0
import ConnectionInterfaceSingleton 1.0
import "qrc:/"

// The window of a start that goes straight to the offline session: hidden until the
// main page shows, so that its first frame is the main page with its processing page
// whole, not the console list on the way.
TestCase {
    name: "OfflineStartWindow"

    readonly property var status: ConnectionInterface.connectionManager.normalConnection
    property var machine: null

    function init() {
        failOnWarning(/.?/)
    }

    // The next test file finds the console list again, whatever this one left.
    function cleanup() {
        if (machine && !machine.disconnectedState.active) {
            status.logoutSignal()
            tryCompare(machine.disconnectedState, "active", true, 10000)
        }
        machine = null
    }

    // The in-view strips' name areas in the tray, as the window's first frame has them.
    function stripsMade(window) {
        const list = findChild(window, "channelTrayList")
        if (!list)
            return 0
        let made = 0
        const walk = (item) => {
            for (let i = 0; i < item.children.length; ++i) {
                const child = item.children[i]
                if (child.objectName === "nameArea" && child.visible)
                    ++made
                else if (child.visible)
                    walk(child)
            }
        }
        walk(list.contentItem)
        return made
    }

    function test_windowShowsWithTheMainPage() {
        const component = Qt.createComponent("qrc:/main.qml")
        compare(component.status, Component.Ready, component.errorString())
        const window = createTemporaryObject(component, null, { waitsForMainPage: true })
        verify(window !== null)
        machine = findChild(window, "connectionPages").uiConnectionStateMachine
        const mainPage = findChild(window, "mainPage")
        tryCompare(machine.disconnectedState, "active", true, 10000)
        verify(!window.visible, "the console list must not show first")
        // Its fallback (the window shows after a while without a main page) stays out of
        // the way of a slow session under the sanitizers.
        findChild(window, "mainPageWaitTimer").interval = 60000

        // The window shows as the wait ends; the main page has shown by then.
        let mainPageAtShow = null
        const watch = () => { if (!window.waitsForMainPage) mainPageAtShow = mainPage.visible }
        window.waitsForMainPageChanged.connect(watch)
        status.connectToDemoUnit()
        tryCompare(window, "visible", true, 10000)
        window.waitsForMainPageChanged.disconnect(watch)
        compare(mainPageAtShow, true)
        // The first frame lays the tray out with every strip in view made.
        waitForRendering(window.contentItem)
        const tray = findChild(window, "channelTray")
        verify(tray !== null)
        const made = stripsMade(window)
        verify(made >= tray.numberOfChannelsVisible, made + " strips made")

        status.logoutSignal()
        tryCompare(machine.disconnectedState, "active", true, 10000)
        verify(window.visible, "a window once shown stays shown")
        verify(!mainPage.visible)
    }
}
