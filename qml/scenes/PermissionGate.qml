import QtQuick

// Whether the current user holds one permission, and its name for the refusal notice.
UserPermissionItem {
    id: gate

    property int permission: -1

    onPermissionChanged: refreshUserPermissionBindings()

    function validatePermission() {
        return permission < 0 || isAllowedForCurrentUser(permission)
    }

    function validateNoText() {
        return manager && permission >= 0 ? manager.permissionStrings[permission] : ""
    }
}
