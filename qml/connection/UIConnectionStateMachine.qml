import QtQml
import QtQml.StateMachine as DSM
import OvQml 1.0
import ConnectionInterfaceSingleton 1.0

// Follows one connection's state machine and the user's answers on the pages, and
// decides which connection page shows. "Connection state X" below means the status's
// currentStateChanged with its currentState equal to X.
DSM.StateMachine {
    id: machine

    property bool isPrimaryConnection: true
    property var mainPage: null
    property var connectingPage: null
    property var userSelectionPage: null
    property var failedToConnectPage: null
    property var connectionFailedPage: null
    property var connectionStatus: null
    // The connection manager and the popup manager; replaceable in tests.
    property var connectionManager: ConnectionInterface.connectionManager
    property var popupManager: null
    property bool isConnected: false
    // A connection already under way when the pages are made starts them connecting.
    property bool startInConnectingState: false
    readonly property bool mainPageIsVisible: isConnected || (isPrimaryConnection && ignoreDisconnectState.active)

    property alias disconnectedState: disconnectedState
    property alias connectingState: connectingState
    property alias authenticationState: authenticationState
    property alias failedToConnectState: failedToConnectState
    property alias connectionFailureState: connectionFailureState
    property alias showUserPageState: showUserPageState
    property alias connectionWarningState: connectionWarningState
    property alias preAuthenticatedConnectionWarningState: preAuthenticatedConnectionWarningState
    property alias quickConnectingState: quickConnectingState
    property alias ignoreDisconnectState: ignoreDisconnectState
    property alias connectedState: connectedState
    property alias waitingForDisconnectState: waitingForDisconnectState

    signal disconnected()
    signal connecting()
    signal connected()
    signal connectionWarning()
    signal jumpToConnectionFailureState()
    signal failedToConnectSignal()
    signal connectionFailureSignal()
    signal failureAcknowledged()

    running: true
    initialState: startInConnectingState ? connectingState : disconnectedState

    function connectionStateIs(state) {
        return connectionStatus !== null && connectionStatus.currentState === state
    }
    function connectionIsDown() {
        return connectionStateIs(ConnectionInterfaceStateMachine.DisconnectedState)
            || connectionStateIs(ConnectionInterfaceStateMachine.CleanupState)
    }
    function lowWarning(low) {
        return low && !(connectionStatus && connectionStatus.isOffline)
    }
    function destroyPopups() {
        if (popupManager)
            popupManager.destroyAllNonPersistentWindows()
    }

    property Connections quickConnectWatcher: Connections {
        target: machine.connectionManager
        function onQuickConnectFailedSignal() {
            if (machine.isPrimaryConnection)
                machine.jumpToConnectionFailureState()
        }
    }

    DSM.State {
        id: disconnectedState
        onEntered: {
            if (machine.isPrimaryConnection) {
                if (machine.connectionManager)
                    machine.connectionManager.primaryConnectionComplete = false
                machine.destroyPopups()
            }
            machine.disconnected()
        }
        DSM.SignalTransition {
            targetState: connectingState
            signal: machine.connectionStatus.startingConnectionSignal
        }
        DSM.SignalTransition {
            targetState: connectedState
            signal: machine.connectionStatus.startingEditorSignal
            onTriggered: machine.connecting()
        }
        DSM.SignalTransition {
            targetState: quickConnectingState
            signal: machine.connectionStatus.currentStateChanged
            guard: machine.connectionStateIs(ConnectionInterfaceStateMachine.QuickConnectingState)
        }
    }

    DSM.State {
        id: quickConnectingState
        DSM.SignalTransition {
            targetState: connectedState
            signal: machine.connectionStatus.currentStateChanged
            guard: machine.connectionStateIs(ConnectionInterfaceStateMachine.ConnectedState)
        }
        DSM.SignalTransition {
            targetState: connectionFailureState
            signal: machine.jumpToConnectionFailureState
        }
        DSM.SignalTransition {
            targetState: failedToConnectState
            signal: machine.connectionStatus.currentStateChanged
            guard: machine.connectionStateIs(ConnectionInterfaceStateMachine.CleanupState)
        }
    }

    DSM.State {
        id: ignoreDisconnectState
        DSM.SignalTransition {
            targetState: connectedState
            signal: machine.connectionStatus.currentStateChanged
            guard: machine.connectionStateIs(ConnectionInterfaceStateMachine.ConnectedState)
        }
        DSM.SignalTransition {
            targetState: connectionFailureState
            signal: machine.jumpToConnectionFailureState
        }
        DSM.SignalTransition {
            targetState: quickConnectingState
            signal: machine.connectionStatus.currentStateChanged
            guard: machine.connectionStateIs(ConnectionInterfaceStateMachine.QuickConnectingState)
        }
    }

    DSM.State {
        id: connectingState
        signal skipAuthentication()
        initialState: connectingIdleState
        onEntered: {
            machine.connecting()
            if (machine.userSelectionPage)
                machine.userSelectionPage.loggedInAs = ""
        }
        DSM.State {
            id: connectingIdleState
        }
        DSM.SignalTransition {
            targetState: connectedState
            signal: connectingState.skipAuthentication
        }
        DSM.SignalTransition {
            targetState: authenticationState
            signal: machine.connectionStatus.connectionProcceedSignal
        }
        DSM.SignalTransition {
            targetState: waitingForDisconnectState
            signal: machine.connectingPage.cancelledSignal
            onTriggered: machine.connectionStatus.cancelConnectionAttempt()
        }
        DSM.SignalTransition {
            targetState: failedToConnectState
            signal: machine.connectionStatus.currentStateChanged
            guard: machine.connectionStateIs(ConnectionInterfaceStateMachine.CleanupState)
        }
    }

    DSM.State {
        id: authenticationState
        initialState: checkAutoLoginState
        onExited: {
            if (machine.userSelectionPage)
                machine.userSelectionPage.visible = false
        }

        DSM.State {
            id: checkAutoLoginState
            signal showUserPageSignal()
            signal skipAuthenticationSignal()
            onEntered: {
                const page = machine.userSelectionPage
                // The remembered user is logged in by C++, with a password that QML
                // never reads.
                if (page && page.autoLogin() && page.loginRemembered()) {
                    skipAuthenticationSignal()
                } else {
                    showUserPageSignal()
                }
            }
            DSM.SignalTransition {
                targetState: showUserPageState
                signal: checkAutoLoginState.showUserPageSignal
            }
            DSM.SignalTransition {
                targetState: connectedState
                signal: checkAutoLoginState.skipAuthenticationSignal
            }
        }

        DSM.State {
            id: showUserPageState
            onEntered: {
                const page = machine.userSelectionPage
                if (page && !page.singleUserNoPasswordSkipLogin()) {
                    page.visible = true
                    page.validateCachedUser()
                }
            }
        }

        DSM.SignalTransition {
            targetState: waitingForDisconnectState
            signal: machine.userSelectionPage.cancelledSignal
            onTriggered: machine.connectionStatus.disconnectFromHost()
        }
        DSM.SignalTransition {
            targetState: connectedState
            signal: machine.userSelectionPage.userSelectedSignal
        }
        DSM.SignalTransition {
            targetState: preAuthenticatedConnectionWarningState
            signal: machine.connectionManager.lowTTLWarningSignal
            guard: machine.lowWarning(low)
        }
    }

    DSM.State {
        id: preAuthenticatedConnectionWarningState
        signal jumpToConnectionFailure()
        onEntered: {
            if (machine.connectionIsDown())
                jumpToConnectionFailure()
        }
        DSM.SignalTransition {
            targetState: authenticationState
            signal: machine.connectionManager.lowTTLWarningSignal
            guard: !low
        }
        DSM.SignalTransition {
            targetState: connectionFailureState
            signal: machine.connectionStatus.currentStateChanged
        }
        DSM.SignalTransition {
            targetState: connectionFailureState
            signal: preAuthenticatedConnectionWarningState.jumpToConnectionFailure
        }
    }

    DSM.State {
        id: connectedState
        onEntered: {
            machine.isConnected = true
            if (machine.isPrimaryConnection && machine.connectionManager)
                machine.connectionManager.primaryConnectionComplete = true
            machine.connected()
        }
        DSM.SignalTransition {
            targetState: waitingForDisconnectState
            signal: machine.connectionStatus.logoutSignal
            onTriggered: {
                machine.isConnected = false
                machine.connectionStatus.disconnectFromHost()
            }
        }
        DSM.SignalTransition {
            targetState: connectionFailureState
            signal: machine.connectionStatus.currentStateChanged
            guard: machine.connectionIsDown()
            onTriggered: machine.isConnected = false
        }
        DSM.SignalTransition {
            targetState: connectionWarningState
            signal: machine.connectionManager.lowTTLWarningSignal
            guard: machine.lowWarning(low)
        }
        DSM.SignalTransition {
            targetState: quickConnectingState
            signal: machine.connectionStatus.currentStateChanged
            guard: machine.connectionStateIs(ConnectionInterfaceStateMachine.QuickConnectingState)
            onTriggered: machine.isConnected = false
        }
        DSM.SignalTransition {
            targetState: ignoreDisconnectState
            signal: machine.connectionStatus.currentStateChanged
            guard: machine.connectionStateIs(ConnectionInterfaceStateMachine.IgnoreDisconnectState)
            onTriggered: machine.isConnected = false
        }
    }

    DSM.State {
        id: waitingForDisconnectState
        signal jumpToDisconnected()
        onEntered: {
            if (machine.connectionStateIs(ConnectionInterfaceStateMachine.DisconnectedState))
                jumpToDisconnected()
        }
        DSM.SignalTransition {
            targetState: disconnectedState
            signal: waitingForDisconnectState.jumpToDisconnected
        }
        DSM.SignalTransition {
            targetState: disconnectedState
            signal: machine.connectionStatus.currentStateChanged
            guard: machine.connectionStateIs(ConnectionInterfaceStateMachine.DisconnectedState)
        }
    }

    DSM.State {
        id: failedToConnectState
        onEntered: machine.failedToConnectSignal()
        DSM.SignalTransition {
            targetState: disconnectedState
            signal: machine.failedToConnectPage.okSignal
            onTriggered: machine.failureAcknowledged()
        }
    }

    DSM.State {
        id: connectionFailureState
        onEntered: {
            machine.destroyPopups()
            machine.isConnected = false
            machine.connectionFailureSignal()
        }
        DSM.SignalTransition {
            targetState: disconnectedState
            signal: machine.connectionFailedPage.okSignal
            onTriggered: machine.failureAcknowledged()
        }
    }

    DSM.State {
        id: connectionWarningState
        signal jumpToConnectionFailure()
        onEntered: {
            machine.connectionWarning()
            if (machine.connectionIsDown())
                jumpToConnectionFailure()
        }
        DSM.SignalTransition {
            targetState: connectedState
            signal: machine.connectionManager.lowTTLWarningSignal
            guard: !low
        }
        DSM.SignalTransition {
            targetState: connectionFailureState
            signal: machine.connectionStatus.currentStateChanged
        }
        DSM.SignalTransition {
            targetState: connectionFailureState
            signal: connectionWarningState.jumpToConnectionFailure
        }
    }
}
