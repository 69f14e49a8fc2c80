import QtQuick
import QtTest
import ConnectionInterfaceSingleton 1.0
import "qrc:/"

// The filter and safes pages for a console user who may edit the global filter but
// neither a scene's own filter nor the safes: the pages show everything, and a press
// where the user may not change anything only explains why.
PagesWindow {
    id: mainWindow

    ConnectionPages {
        id: pages
        mainPage: mainWindow.mainPage
        popupManager: mainWindow.popupMgr
    }

    Component {
        id: globalSetup
        GlobalFilterSetup { anchors.fill: parent; z: 10 }
    }

    Component {
        id: safes
        SceneSafeSetup { anchors.fill: parent; z: 10 }
    }

    TestCase {
        name: "SceneFilterPermission"
        when: windowShown

        readonly property var status: ConnectionInterface.connectionManager.normalConnection
        readonly property var machine: pages.uiConnectionStateMachine
        readonly property int stagio: 110
        readonly property int globalFilter: 25

        function initTestCase() {
            tryCompare(machine.disconnectedState, "active", true)
            testConsole.playConsole({ users: [ { id: 0, name: "Admin", password: "", permissions: [stagio, globalFilter] } ] })
            const finder = status.unitFinderModel
            finder.model.currentIndex = finder.otherIndex
            mouseClick(findChild(pages.loginPage, "connectButton"))
            const dialog = findChild(pages.loginPage, "otherConnectionPage")
            tryCompare(dialog, "visible", true)
            findChild(dialog, "hostInput").text = "127.0.0.1"
            mouseClick(findChild(dialog, "okArea"))
            // The one user without a password logs in unasked.
            tryCompare(machine, "isConnected", true, 15000)
            verify(ConnectionInterface.connectionManager.primaryConnectionComplete)
        }

        // Back to the console list with the link down, whatever state the session ended in.
        // Under load the console may seem silent for a moment; a logout asked during the
        // warning is not taken, so it is asked again once the session is back.
        function cleanupTestCase() {
            for (let i = 0; i < 300 && !machine.disconnectedState.active; ++i) {
                if (machine.connectedState.active)
                    status.logoutSignal()
                else if (machine.failedToConnectState.active)
                    mouseClick(findChild(pages.failedToConnectPage, "okButton"))
                else if (machine.connectionFailureState.active)
                    mouseClick(findChild(pages.connectionFailedPage, "okButton"))
                wait(100)
            }
            verify(machine.disconnectedState.active)
            tryCompare(testConsole, "linkUp", false, 15000)
            ConnectionInterface.connectionManager.remembered.clear()
        }

        function init() {
            failOnWarning(/.?/)
            mainWindow.mainPage.blockedTexts = []
        }

        function test_sceneFilterNeedsSceneModify() {
            const setup = createTemporaryObject(globalSetup, mainWindow)
            const content = findChild(setup, "content")
            mouseClick(content)
            compare(mainWindow.mainPage.blockedTexts, [])
            setup.sceneFilterMode = true
            mouseClick(content)
            compare(mainWindow.mainPage.blockedTexts, ["Scene Modify"])
            // The tabs stay free to look at.
            mouseClick(findChild(setup.filterTypeMenu, "tab1"))
            compare(setup.filterTypeMenu.selectedIndex, 1)
            compare(mainWindow.mainPage.blockedTexts.length, 1)
        }

        function test_safesNeedTheirPermission() {
            const setup = createTemporaryObject(safes, mainWindow)
            mouseClick(findChild(setup, "content"))
            compare(mainWindow.mainPage.blockedTexts, ["Channel Safes"])
        }
    }
}
