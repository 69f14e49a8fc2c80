import QtQuick
import ConnectionInterfaceSingleton 1.0

// Placed beside a control: whether the current user may change it and the text that
// explains a refusal. A user of the item overrides validatePermission() and
// validateNoText(); offline, and online until the primary connection is complete,
// everything is permitted.
Item {
    id: item

    property bool hasPermission: true
    property string noPermissionText: ""
    property bool ignoreSelectChannelUpdate: false
    property bool ignoreSelectMixChannelUpdate: true

    readonly property var manager: ConnectionInterface.userPermissionManager
    readonly property var connectionManager: ConnectionInterface.connectionManager
    readonly property var selection: ConnectionInterface.channelManager ? ConnectionInterface.channelManager.selected
                                                                        : null
    readonly property var watchedChannel: ignoreSelectChannelUpdate || !selection ? 0 : selection.channel
    readonly property var watchedMix: ignoreSelectMixChannelUpdate || !selection ? 0 : selection.mix

    signal permissionChanged(bool isPermitted)

    function isAllowed(UserId, permission) {
        return manager.isAllowed(UserId, [permission])
    }

    function isAllowedForCurrentUser(permission) {
        return manager.isAllowedForCurrentUser([permission])
    }

    function validatePermission() {
        console.log("validatePermission() - call to function should be overridden")
        return true
    }

    function validateNoText() {
        console.log("validateNoText() - call to function should be overridden")
        return ""
    }

    function refreshUserPermissionBindings() {
        if (connectionManager.offlineMode) {
            hasPermission = true
            noPermissionText = ""
            return
        }
        let permitted = true
        let text = ""
        if (connectionManager.primaryConnectionComplete) {
            permitted = validatePermission()
            text = validateNoText()
        }
        if (text === undefined || text === null)
            text = ""
        if (text !== noPermissionText)
            noPermissionText = text
        if (permitted !== hasPermission) {
            hasPermission = permitted
            permissionChanged(hasPermission)
        }
    }

    Component.onCompleted: refreshUserPermissionBindings()
    onWatchedChannelChanged: refreshUserPermissionBindings()
    onWatchedMixChanged: refreshUserPermissionBindings()

    Connections {
        target: item.manager
        function onCurrentUserPermissionChangeSignal() { item.refreshUserPermissionBindings() }
    }

    Connections {
        target: item.connectionManager
        function onPrimaryConnectionCompleteChanged() {
            if (item.connectionManager.primaryConnectionComplete)
                item.refreshUserPermissionBindings()
        }
    }
}
