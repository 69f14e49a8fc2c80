import QtQuick

// Whether the current user holds one permission, and its name for the refusal notice.
UserPermissionItem {
    id: gate

    property int requiredPermission: -1

    onRequiredPermissionChanged: refreshUserPermissionBindings()

    function validatePermission() {
        return requiredPermission < 0 || isAllowedForCurrentUser(requiredPermission)
    }

    function validateNoText() {
        return manager && requiredPermission >= 0 ? manager.permissionStrings[requiredPermission] : ""
    }
}
