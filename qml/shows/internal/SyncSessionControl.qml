import QtQuick
import OvQml 1.0
import ConnectionInterfaceSingleton 1.0

// Opens the sync popup for a push or a pull and, when it quits, closes the sync
// connection and asks where the session goes from there.
QtObject {
    id: control

    property var connectionManager: ConnectionInterface.connectionManager ?? null
    property var showManager: ConnectionInterface.showManager ?? null
    property var permissions: ConnectionInterface.userPermissionManager ?? null
    readonly property var normalConnection: connectionManager ? connectionManager.normalConnection : null
    readonly property var syncConnection: connectionManager ? connectionManager.syncConnection : null
    readonly property bool offline: normalConnection ? normalConnection.isOffline === true : true
    // Made at the first sync: the popup's pages (and the folder dialog under them) are
    // read only then, not with the main page.
    property Component syncPopup: null
    property Component resumeQuestion: null
    property Component startQuestion: null
    property int popupId: -1

    signal permissionBlocked(string text)

    function popups() {
        return typeof popupMgr !== "undefined" ? popupMgr : null
    }

    function allowed(permission) {
        return permissions ? permissions.isAllowedForCurrentUser([permission]) === true : false
    }

    // Offline: the user picks the console on the pages.
    function startOffline(isPush) {
        if (showManager)
            showManager.archiveCurrentShow()
        open(isPush, false, true)
    }

    // Online: a pull from the console of the normal connection, once confirmed.
    function startOnlinePull() {
        if (!allowed(QtUserPermissionManager.USER_PERMISSION_DATASYNC_PULL)) {
            permissionBlocked("Pull Show")
            return
        }
        const manager = popups()
        if (!manager || !startQuestion)
            return
        manager.createPopup(startQuestion, {
            line1Text: "Start Sync Session?",
            line2Text: "Remote control of TZ will be temporarily disabled",
            onOk: function() { control.open(false, true, false) }
        })
    }

    function open(isPush, quickConnect, persistent) {
        const manager = popups()
        if (!manager || popupId >= 0)
            return
        if (!syncPopup)
            syncPopup = Qt.createComponent("qrc:/SyncConnectionPages.qml")
        if (syncPopup.status !== Component.Ready) {
            console.warn("Sync pages not available:", syncPopup.errorString())
            return
        }
        popupId = manager.createPopup(syncPopup, {
            isPush: isPush, quickConnect: quickConnect, persistent: persistent,
            quitHandler: function(authenticated) { control.syncQuit(authenticated) },
            quickConnectHandler: function() { control.quitAndQuickConnect() }
        })
    }

    function closePopup() {
        const manager = popups()
        if (manager && popupId >= 0)
            manager.destroyPopupById(popupId)
        popupId = -1
    }

    function consoleAddress() {
        return syncConnection ? String(syncConnection.hostIPAddress ?? "") : ""
    }

    function quitAndQuickConnect() {
        const address = consoleAddress()
        closePopup()
        if (normalConnection)
            normalConnection.quickConnect(address)
    }

    function syncQuit(authenticated) {
        const address = consoleAddress()
        if (syncConnection)
            syncConnection.disconnectFromHost()
        closePopup()
        if (!authenticated || !normalConnection)
            return
        const conn = normalConnection
        if (offline) {
            if (!allowed(QtUserPermissionManager.USER_PERMISSION_APP_STAGIO)) {
                conn.endSyncAndGoToEditor()
                return
            }
            ask("Resume Offline session?", "Go live", "Resume",
                function() { conn.quickConnect(address) }, function() { conn.endSyncAndGoToEditor() })
        } else {
            ask("Resume Live Session?", "Go offline", "Resume",
                function() { conn.endSyncAndGoToEditor() }, function() { conn.quickConnect(address) })
        }
    }

    function ask(question, leftText, rightText, onLeft, onRight) {
        const manager = popups()
        if (!manager || !resumeQuestion) {
            onRight()
            return
        }
        manager.createPopup(resumeQuestion, {
            line1Text: question, line2Text: "", leftText: leftText, rightText: rightText,
            onLeft: onLeft, onRight: onRight
        })
    }
}
