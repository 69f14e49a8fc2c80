import QtQuick

// Laid over controls that need one permission: input passes while the current user
// holds it; otherwise a press only shows why not, and nothing is written.
Item {
    id: root

    property int permission: -1
    readonly property bool permitted: gate.hasPermission

    anchors.fill: parent

    PermissionGate {
        id: gate
        requiredPermission: root.permission
    }

    UserPermissionBlocker {
        objectName: "permissionBlocker"
        anchors.fill: parent
        enabled: !gate.hasPermission
        text: gate.noPermissionText
    }
}
