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

        function cleanupTestCase() {
            status.logoutSignal()
            tryCompare(machine.disconnectedState, "active", true, 10000)
            tryCompare(testConsole, "linkUp", false, 10000)
        }

        function init() {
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
