import QtQuick
import QtTest
import OvQml 1.0
import ConnectionInterfaceSingleton 1.0
import PersistentLocalSettingsSingleton 1.0

// The main window's connection pages against the loopback console: the whole
// handshake, the console's users, its silence and its loss, through the program's
// own connection objects and threads.
TestCase {
    id: testCase
    name: "OnlinePages"
    when: windowShown

    property var window: null
    property var pages: null
    property var machine: null
    readonly property var status: ConnectionInterface.connectionManager.normalConnection
    readonly property var remembered: ConnectionInterface.connectionManager.remembered
    readonly property var users: ConnectionInterface.userPermissionManager
    readonly property int stagio: 110
    readonly property var consoleUsers: [
        { id: 0, name: "Admin", password: "", permissions: [stagio] },
        { id: 3, name: "Engineer", password: "it's--x", permissions: [stagio] }
    ]

    Component {
        id: popupContent
        Rectangle { width: 10; height: 10 }
    }

    function initTestCase() {
        const component = Qt.createComponent("qrc:/main.qml")
        compare(component.status, Component.Ready, component.errorString())
        window = component.createObject(null)
        verify(window !== null)
        pages = findChild(window, "connectionPages")
        machine = pages.uiConnectionStateMachine
    }

    function cleanupTestCase() {
        window.destroy()
    }

    function init() {
        failOnWarning(/.?/)
        remembered.clear()
        testConsole.playConsole({ users: consoleUsers })
        tryCompare(machine.disconnectedState, "active", true)
    }

    // Back to the console list, with the link down, from wherever a test stopped.
    function cleanup() {
        testConsole.setSilent(false)
        if (machine.isConnected)
            status.logoutSignal()
        if (machine.authenticationState.active)
            mouseClick(findChild(pages.userSelectionPage, "backButton"))
        tryVerify(() => !machine.connectingState.active && !machine.waitingForDisconnectState.active, 15000)
        if (machine.failedToConnectState.active)
            mouseClick(findChild(pages.failedToConnectPage, "okButton"))
        if (machine.connectionFailureState.active)
            mouseClick(findChild(pages.connectionFailedPage, "okButton"))
        tryCompare(machine.disconnectedState, "active", true, 10000)
        tryCompare(status, "currentState", ConnectionInterfaceStateMachine.DisconnectedState, 10000)
        tryCompare(testConsole, "linkUp", false, 10000)
        remembered.clear()
    }

    // "Other..." on the login page, the address typed and confirmed.
    function connectToTheConsole() {
        const finder = status.unitFinderModel
        finder.model.currentIndex = finder.otherIndex
        mouseClick(findChild(pages.loginPage, "connectButton"))
        const dialog = findChild(pages.loginPage, "otherConnectionPage")
        tryCompare(dialog, "visible", true)
        findChild(dialog, "hostInput").text = "127.0.0.1"
        mouseClick(findChild(dialog, "okArea"))
        tryCompare(dialog, "visible", false)
    }

    function selectUser(name) {
        const items = users.userNameModel.items
        for (let i = 0; i < items.count; ++i) {
            if (items.get(i).buttonText === name) {
                users.userNameModel.currentIndex = i
                return
            }
        }
        fail("no user " + name)
    }

    function logIn(name, password) {
        const page = pages.userSelectionPage
        tryCompare(page, "visible", true, 15000)
        tryCompare(users.userNameModel.items, "count", consoleUsers.length)
        selectUser(name)
        findChild(page, "passwordInput").text = password
        mouseClick(findChild(page, "logInButton"))
        tryCompare(machine, "isConnected", true)
    }

    function connectAndLogIn() {
        connectToTheConsole()
        logIn("Admin", "")
        verify(findChild(window, "mainPage").visible)
    }

    function test_refusedHandshakeShowsTheReason_data() {
        return [
            { tag: "busy", console: { busy: true }, reason: "The unit is currently busy and cannot accept connections" },
            { tag: "unknown model", console: { boxId: 5 }, reason: "Unknown unit ID" },
        ]
    }
    function test_refusedHandshakeShowsTheReason(data) {
        testConsole.playConsole(Object.assign({ users: consoleUsers }, data.console))
        connectToTheConsole()
        tryCompare(pages.failedToConnectPage, "visible", true, 15000)
        compare(findChild(pages.failedToConnectPage, "failureText").text,
                "Failed to connect\n\n" + data.reason + "\n")
        verify(!pages.userSelectionPage.visible)
        mouseClick(findChild(pages.failedToConnectPage, "okButton"))
        tryCompare(pages.loginPage, "visible", true)
    }

    function test_otherDialogConnectsWithTheOtherFlag() {
        PersistentLocalSettings.lastSessionWasOther.value = false
        PersistentLocalSettings.lastSessionWasOffline.value = true
        connectToTheConsole()
        compare(pages.loginPage.unitIPAddress, "127.0.0.1")
        verify(PersistentLocalSettings.lastSessionWasOther.value)
        verify(!PersistentLocalSettings.lastSessionWasOffline.value)
        compare(PersistentLocalSettings.lastConnectedHost.value, "127.0.0.1")
        compare(status.hostIPAddress, "127.0.0.1")
        verify(!status.isOffline)
        // The whole handshake ran: the user page offers the console's users.
        tryCompare(pages.userSelectionPage, "visible", true, 15000)
        verify(machine.authenticationState.active)
        compare(status.currentState, ConnectionInterfaceStateMachine.ConnectedState)
        tryCompare(users.userNameModel.items, "count", consoleUsers.length)
        // "Back" takes the link down again.
        mouseClick(findChild(pages.userSelectionPage, "backButton"))
        tryCompare(machine.disconnectedState, "active", true, 10000)
        compare(status.currentState, ConnectionInterfaceStateMachine.DisconnectedState)
    }

    function test_rememberMeLogsInAgainOnReconnect() {
        connectToTheConsole()
        const page = pages.userSelectionPage
        tryCompare(page, "visible", true, 15000)
        tryCompare(users.userNameModel.items, "count", consoleUsers.length)
        selectUser("Engineer")
        mouseClick(findChild(page.rememberMe, "box"))
        verify(page.rememberMe.checked)
        // Typed with a typographic apostrophe and an em dash.
        findChild(page, "passwordInput").text = "it\u2019s\u2014x"
        mouseClick(findChild(page, "logInButton"))
        tryCompare(machine, "isConnected", true)
        compare(users.currentUser.name, "Engineer")
        compare(remembered.unitIP, "127.0.0.1")
        compare(remembered.userName, "Engineer")
        compare(remembered.userID, 3)

        status.logoutSignal()
        tryCompare(machine.disconnectedState, "active", true, 10000)
        verify(findChild(pages.loginPage, "rememberedRow").visible)
        compare(findChild(pages.loginPage, "loggedInAsText").text, "Logged in as: Engineer")
        tryCompare(testConsole, "linkUp", false, 10000)

        // The next connection to that console logs the same user in unasked.
        let pageShown = false
        const watch = () => { if (page.visible) pageShown = true }
        page.visibleChanged.connect(watch)
        connectToTheConsole()
        tryCompare(machine, "isConnected", true, 15000)
        page.visibleChanged.disconnect(watch)
        verify(!pageShown)
        compare(page.loggedInAs, "Engineer")
        compare(users.currentUser.name, "Engineer")
    }

    function test_lowTimeToLiveShowsTheWarning() {
        connectAndLogIn()
        // A quiet page in front: under the sanitizers a page of drawn strips can keep the
        // GUI thread so busy that the silence outlasts the loss time before the test ends it.
        ConnectionInterface.menu.selectedPage = MenuManager.Meters
        const overlay = findChild(window, "connectionWarningOverlay")
        verify(!overlay.visible)
        testConsole.setSilent(true)
        tryCompare(overlay, "visible", true, 5000)
        compare(findChild(overlay, "warningText").text, "Warning - connection problem...please wait")
        testConsole.setSilent(false)
        tryCompare(overlay, "visible", false, 5000)
        verify(machine.connectedState.active)
        verify(findChild(window, "mainPage").visible)
        ConnectionInterface.menu.selectedPage = MenuManager.Processing
    }

    function test_lossShowsConnectionLost_data() {
        return [ { tag: "console closes", close: true }, { tag: "console falls silent", close: false } ]
    }
    function test_lossShowsConnectionLost(data) {
        connectAndLogIn()
        const popupMgr = findChild(window, "popupMgr")
        popupMgr.createPopup(popupContent, {})
        compare(popupMgr.popups.children.length, 1)
        if (data.close)
            testConsole.closeConnection()
        else
            testConsole.setSilent(true)
        tryCompare(pages.connectionFailedPage, "visible", true, 10000)
        compare(findChild(pages.connectionFailedPage, "failureText").text, "Connection lost")
        verify(!machine.isConnected)
        verify(!findChild(window, "mainPage").visible)
        compare(popupMgr.popups.children.length, 0)
        tryCompare(status, "currentState", ConnectionInterfaceStateMachine.DisconnectedState, 10000)
        mouseClick(findChild(pages.connectionFailedPage, "okButton"))
        tryCompare(pages.loginPage, "visible", true)
        verify(!ConnectionInterface.connectionManager.primaryConnectionComplete)
    }

    function test_quickConnectShowsTheReestablishingNotice() {
        const notice = findChild(window, "reestablishingNotice")
        let shown = false
        const watch = () => { if (notice.visible) shown = true }
        notice.visibleChanged.connect(watch)
        status.quickConnect("127.0.0.1")
        tryCompare(machine, "isConnected", true, 15000)
        notice.visibleChanged.disconnect(watch)
        verify(shown)
        verify(!notice.visible)
        compare(findChild(notice, "warningText").text, "Re-establishing Stagio connection")
        verify(!pages.userSelectionPage.visible)
    }
}
