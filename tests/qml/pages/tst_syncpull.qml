import QtQuick
import QtTest
import OvQml 1.0
import ConnectionInterfaceSingleton 1.0
import "qrc:/"

// A pull from the loopback console during an offline session, as the user makes it:
// "Pull Show..." in the session menu, "Other..." on the sync popup's login page, a
// user with the pull right, the transfer, "Pull Complete" with what failed and the
// save-only show page;
// a user without the right is refused, and closing before the console is in sync mode
// ends the sync on the console.
PagesWindow {
    id: mainWindow

    ConnectionPages {
        id: pages
        mainPage: mainWindow.mainPage
        popupManager: mainWindow.popupMgr
    }

    Component {
        id: menuComponent
        SessionMenu { anchors.fill: parent; z: 10 }
    }

    TestCase {
        name: "SyncPull"
        when: windowShown

        readonly property var status: ConnectionInterface.connectionManager.normalConnection
        readonly property var syncStatus: ConnectionInterface.connectionManager.syncConnection
        readonly property var machine: pages.uiConnectionStateMachine
        readonly property var users: ConnectionInterface.userPermissionManager
        readonly property var consoleUsers: [
            { id: 0, name: "Admin", password: "", permissions: [110, 112, 113] },
            { id: 4, name: "Guest", password: "", permissions: [110] }
        ]

        function initTestCase() {
            tryCompare(machine.disconnectedState, "active", true)
            const finder = status.unitFinderModel
            finder.model.currentIndex = finder.offlineModeIndex
            mouseClick(findChild(pages.loginPage, "connectButton"))
            tryCompare(status, "currentState", ConnectionInterfaceStateMachine.ConnectedState, 10000)
        }

        function cleanupTestCase() {
            status.logoutSignal()
            tryCompare(machine.disconnectedState, "active", true, 10000)
        }

        function init() {
            failOnWarning(/.?/)
            testConsole.playConsole({ users: consoleUsers })
        }

        function cleanup() {
            const open = Array.from(mainWindow.popupMgr.popups.children)
            for (let i = 0; i < open.length; ++i)
                open[i].destroy()
            wait(0)
            // What the popup's quit does: the sync connection closes.
            if (syncStatus.currentState !== ConnectionInterfaceStateMachine.DisconnectedState) {
                syncStatus.cancelConnectionAttempt()
                syncStatus.disconnectFromHost()
            }
            testConsole.playEditorSync(false, true)
            tryCompare(syncStatus, "currentState", ConnectionInterfaceStateMachine.DisconnectedState, 10000)
            tryCompare(testConsole, "linkUp", false, 10000)
        }

        function syncPopup() {
            const open = Array.from(mainWindow.popupMgr.popups.children)
            const found = open.find(p => p.object && p.object.objectName === "syncConnectionPages")
            return found ? found.object : null
        }

        // "Pull Show...", then the console by address on the sync popup.
        function openPullToTheConsole(menu) {
            menu.state = "visible"
            menu.menu.activate(menu.menu.activeModel.find(e => e.buttonText === "Pull Show..."))
            const popup = syncPopup()
            verify(popup !== null)
            const login = popup.connectionPages.loginPage
            tryCompare(login, "visible", true)
            const finder = syncStatus.unitFinderModel
            finder.model.currentIndex = finder.otherIndex
            mouseClick(findChild(login, "connectButton"))
            const dialog = findChild(login, "otherConnectionPage")
            tryCompare(dialog, "visible", true)
            findChild(dialog, "hostInput").text = "127.0.0.1"
            mouseClick(findChild(dialog, "okArea"))
            return popup
        }

        function logIn(popup, name) {
            const page = popup.connectionPages.userSelectionPage
            tryCompare(page, "visible", true, 15000)
            compare(findChild(page, "modalText").text, "Show Pull")
            tryVerify(() => users.userNameModel.items.count === consoleUsers.length, 10000)
            const items = users.userNameModel.items
            for (let i = 0; i < items.count; ++i) {
                if (items.get(i).buttonText === name)
                    users.userNameModel.currentIndex = i
            }
            findChild(page, "passwordInput").text = ""
            mouseClick(findChild(page, "logInButton"))
        }

        function test_pullFromTheConsole() {
            testConsole.playEditorSync(true, true)
            const menu = createTemporaryObject(menuComponent, mainWindow)
            const popup = openPullToTheConsole(menu)
            logIn(popup, "Admin")
            const options = popup.syncOptions
            tryCompare(options, "visible", true, 15000)
            compare(findChild(options, "syncTitle").text, "Show Pull")
            // This console holds no current state: its all-zero image fails its check.
            tryCompare(findChild(options, "syncStatus"), "text",
                       "Pull Complete - Some: current-state files failed to sync.", 60000)
            compare(findChild(options, "syncTitle").text, "Store Show")
            compare(options.footer.bar.fillColor, Qt.color("orange"))
            verify(findChild(options, "syncDetailsLink").visible)
            compare(options.closeButton.text, "Close")
            const store = findChild(options, "syncStoreShow")
            tryVerify(() => store.item !== null)
            verify(store.item.saveOnlyMode)
            verify(testConsole.syncCount(14) >= 1)
            // Close ends the sync connection's session.
            mouseClick(options.closeButton)
            tryCompare(syncStatus, "currentState", ConnectionInterfaceStateMachine.DisconnectedState, 10000)
        }

        function test_closingBeforeSyncModeEndsTheSync() {
            testConsole.playEditorSync(true, false)
            const menu = createTemporaryObject(menuComponent, mainWindow)
            const popup = openPullToTheConsole(menu)
            logIn(popup, "Admin")
            const options = popup.syncOptions
            tryCompare(options, "visible", true, 15000)
            tryVerify(() => testConsole.syncCount(14) >= 1, 10000)
            compare(testConsole.syncCount(31), 0)
            mouseClick(options.closeButton)
            tryVerify(() => testConsole.syncCount(31) >= 1, 10000)
        }

        function test_aUserWithoutThePullRightIsRefused() {
            testConsole.playEditorSync(true, true)
            const menu = createTemporaryObject(menuComponent, mainWindow)
            const popup = openPullToTheConsole(menu)
            logIn(popup, "Guest")
            const page = popup.connectionPages.userSelectionPage
            tryCompare(findChild(page, "noPermissionAlert"), "visible", true)
            verify(!popup.syncOptions.visible)
        }
    }
}
