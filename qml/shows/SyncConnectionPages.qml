import QtQuick
import ConnectionInterfaceSingleton 1.0
import OvQml 1.0
import GuiSettingsSingleton 1.0

// The sync popup: the connection pages of the second, editor-sync connection on a
// square panel, and the sync page once that connection is in. With quick connect (a
// pull while live) it goes straight to the console of the normal connection.
// It quits with quit(authenticated); the session menu decides what follows.
Item {
    id: root
    objectName: "syncConnectionPages"

    property bool isPush: false
    property bool quickConnect: false
    property bool persistent: false
    property var connectionManager: ConnectionInterface.connectionManager ?? null
    readonly property var syncConnection: connectionManager ? connectionManager.syncConnection : null
    readonly property var normalConnection: connectionManager ? connectionManager.normalConnection : null
    property var syncManager: ConnectionInterface.showManager ? ConnectionInterface.showManager.syncManager : null
    readonly property alias connectionPages: pages
    readonly property alias machine: pages.uiConnectionStateMachine
    readonly property alias syncOptions: options
    readonly property alias panel: panel
    property bool quickConnectStarted: false
    property bool syncConnectionComplete: false

    signal quit(bool authenticated)
    signal quitAndQuickConnectAsStagio()
    // What the opener does on those two, given with the popup's fields.
    property var quitHandler: null
    property var quickConnectHandler: null
    onQuit: (authenticated) => { if (quitHandler) quitHandler(authenticated) }
    onQuitAndQuickConnectAsStagio: if (quickConnectHandler) quickConnectHandler()

    anchors.fill: parent

    Component.onCompleted: {
        if (syncManager)
            syncManager.resetDeskRdy()
        // The machine may have entered its first state before the watch below was set.
        Qt.callLater(function() {
            if (root && root.machine && root.machine.disconnectedState.active)
                root.startQuickConnect()
        })
    }

    function startQuickConnect() {
        if (!quickConnect || quickConnectStarted || !normalConnection || !syncConnection)
            return
        quickConnectStarted = true
        const address = String(normalConnection.hostIPAddress ?? "")
        normalConnection.disconnectForSync()
        syncConnection.quickConnect(address)
    }

    function pressedOutside() {
        if (machine.disconnectedState.active) {
            quit(false)
        } else if (machine.authenticationState.active) {
            if (syncConnection)
                syncConnection.cancelConnectionAttempt()
            quit(false)
        }
    }

    // The dimmed window around the panel.
    MouseArea {
        objectName: "syncOutside"
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        onPressed: root.pressedOutside()
        onWheel: (wheel) => { wheel.accepted = true }

        Rectangle {
            anchors.fill: parent
            color: Qt.rgba(0, 0, 0, 0.5)
        }
    }

    Rectangle {
        id: panel
        objectName: "syncPanel"
        readonly property real side: 0.9 * Math.min(root.width, root.height)
        anchors.centerIn: parent
        width: side
        height: side
        clip: true
        color: typeof mainWindow !== "undefined" && mainWindow && mainWindow.liveTheme
               ? mainWindow.liveTheme.backgroundColor : "black"

        // Presses on the panel stay on the panel.
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
        }

        ConnectionPages {
            id: pages
            isPrimaryConnection: false
            connectionStatus: root.syncConnection
            isModal: true
            modalText: root.isPush ? "Show Push" : "Show Pull"
            isPush: root.isPush
            popupManager: null
            startInConnectingState: root.syncConnection !== null
                && root.syncConnection.currentState === ConnectionInterfaceStateMachine.ConnectingState
            visible: !pages.uiConnectionStateMachine.mainPageIsVisible
        }

        ConnectionWarningPage {
            objectName: "establishingSyncNotice"
            anchors.fill: parent
            color: "transparent"
            text: "Establishing Sync Connection"
            visible: root.quickConnect && pages.uiConnectionStateMachine.quickConnectingState.active
        }

        SyncOptions {
            id: options
            anchors.fill: parent
            isPush: root.isPush
            connectionStatus: root.syncConnection
            visible: pages.uiConnectionStateMachine.mainPageIsVisible
            focus: visible
            onVisibleChanged: {
                if (visible)
                    forceActiveFocus()
                else
                    root.forceActiveFocus()
            }
            onLogoutRequested: root.quit(true)
        }

        ConnectionWarningPage {
            objectName: "syncConnectionWarning"
            anchors.fill: parent
            color: Qt.rgba(0.25, 0.25, 0.25, 0.8)
            visible: pages.uiConnectionStateMachine.connectionWarningState.active
        }
    }

    Connections {
        target: pages.uiConnectionStateMachine
        function onDisconnected() { root.startQuickConnect() }
        function onConnected() { root.syncConnectionComplete = true }
        function onConnectionFailureSignal() {
            if (root.quickConnect && root.syncConnectionComplete && root.connectionManager)
                root.connectionManager.requestLogoutDueToSyncConnectionFailure()
        }
        function onFailureAcknowledged() {
            if (root.quickConnect && !root.syncConnectionComplete)
                root.quitAndQuickConnectAsStagio()
        }
    }

    Component.onDestruction: if (options.visible && syncManager) syncManager.resetSyncOperation()
}
