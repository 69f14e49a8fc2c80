import QtQuick
import QtTest
import OvQml 1.0
import "qrc:/"

// The page flow of one connection, driven by a stand-in connection status and
// connection manager that take the states a console connection passes through.
PagesWindow {
    id: mainWindow

    QtObject {
        id: fakeStatus
        property int currentState: ConnectionInterfaceStateMachine.DisconnectedState
        property bool isOffline: false
        property string connectionFailureReason: ""
        property string hostIPAddress: "10.0.0.9"
        property var unitFinderModel: null
        property int cancelled: 0
        property int disconnects: 0
        signal startingConnectionSignal()
        signal startingEditorSignal()
        signal connectionProcceedSignal()
        signal logoutSignal()
        function go(state) {
            if (currentState === state)
                currentStateChanged()
            else
                currentState = state
        }
        function cancelConnectionAttempt() { ++cancelled }
        function disconnectFromHost() { ++disconnects }
        function isHostRemebered(host) { return false }
    }

    QtObject {
        id: fakeManager
        property bool primaryConnectionComplete: false
        signal lowTTLWarningSignal(bool low)
        signal quickConnectFailedSignal()
    }

    ConnectionPages {
        id: pages
        mainPage: mainWindow.mainPage
        popupManager: mainWindow.popupMgr
        connectionStatus: fakeStatus
        Component.onCompleted: uiConnectionStateMachine.connectionManager = fakeManager
    }

    Component {
        id: popupContent
        Rectangle { width: 10; height: 10 }
    }

    TestCase {
        name: "ConnectionFlow"
        when: windowShown

        readonly property var machine: pages.uiConnectionStateMachine

        // Back to the console list from wherever the last test left the machine.
        function init() {
            failOnWarning(/.?/)
            fakeStatus.isOffline = false
            fakeStatus.go(ConnectionInterfaceStateMachine.CleanupState)
            wait(10)
            if (machine.connectionFailureState.active)
                pages.connectionFailedPage.okSignal()
            if (machine.failedToConnectState.active)
                pages.failedToConnectPage.okSignal()
            wait(10)
            fakeStatus.go(ConnectionInterfaceStateMachine.DisconnectedState)
            tryCompare(machine.disconnectedState, "active", true)
        }

        function connectAndLogIn() {
            fakeStatus.go(ConnectionInterfaceStateMachine.ConnectingState)
            fakeStatus.startingConnectionSignal()
            tryCompare(pages.connectingPage, "visible", true)
            fakeStatus.connectionProcceedSignal()
            tryCompare(machine.authenticationState, "active", true)
            pages.userSelectionPage.userSelectedSignal()
            tryCompare(machine, "isConnected", true)
            fakeStatus.go(ConnectionInterfaceStateMachine.ConnectedState)
        }

        function test_failedToConnectShowsTheReason() {
            fakeStatus.startingConnectionSignal()
            tryCompare(pages.connectingPage, "visible", true)
            fakeStatus.connectionFailureReason = "Unit is not a TZ mixer"
            fakeStatus.go(ConnectionInterfaceStateMachine.CleanupState)
            tryCompare(pages.failedToConnectPage, "visible", true)
            compare(findChild(pages.failedToConnectPage, "failureText").text,
                    "Failed to connect\n\nUnit is not a TZ mixer\n")
            mouseClick(findChild(pages.failedToConnectPage, "okButton"))
            tryCompare(pages.loginPage, "visible", true)
        }

        function test_lostConnectionDestroysPopups() {
            connectAndLogIn()
            verify(mainWindow.mainPage.visible === false || machine.mainPageIsVisible)
            verify(fakeManager.primaryConnectionComplete)
            mainWindow.popupMgr.createPopup(popupContent, {})
            tryVerify(() => mainWindow.popupMgr.popups.children.length > 0)
            fakeStatus.go(ConnectionInterfaceStateMachine.CleanupState)
            tryCompare(pages.connectionFailedPage, "visible", true)
            compare(findChild(pages.connectionFailedPage, "failureText").text, "Connection lost")
            verify(!machine.isConnected)
            tryCompare(mainWindow.popupMgr.popups.children, "length", 0)
            pages.connectionFailedPage.okSignal()
            tryCompare(pages.loginPage, "visible", true)
            verify(!fakeManager.primaryConnectionComplete)
        }

        function test_lowWarningWhileConnected() {
            connectAndLogIn()
            fakeManager.lowTTLWarningSignal(true)
            tryCompare(machine.connectionWarningState, "active", true)
            fakeManager.lowTTLWarningSignal(false)
            tryCompare(machine.connectedState, "active", true)
            // Offline the warning means nothing.
            fakeStatus.isOffline = true
            fakeManager.lowTTLWarningSignal(true)
            wait(20)
            verify(machine.connectedState.active)
        }

        function test_cancelWaitsForTheDisconnect() {
            fakeStatus.go(ConnectionInterfaceStateMachine.ConnectingState)
            fakeStatus.startingConnectionSignal()
            tryCompare(pages.connectingPage, "visible", true)
            pages.connectingPage.cancelledSignal()
            tryCompare(machine.waitingForDisconnectState, "active", true)
            compare(fakeStatus.cancelled, 1)
            fakeStatus.go(ConnectionInterfaceStateMachine.DisconnectedState)
            tryCompare(machine.disconnectedState, "active", true)
        }

        function test_ignoreDisconnectKeepsTheMainPage() {
            connectAndLogIn()
            fakeStatus.go(ConnectionInterfaceStateMachine.IgnoreDisconnectState)
            tryCompare(machine.ignoreDisconnectState, "active", true)
            verify(!machine.isConnected)
            verify(machine.mainPageIsVisible)
            fakeManager.quickConnectFailedSignal()
            tryCompare(machine.connectionFailureState, "active", true)
        }
    }
}
