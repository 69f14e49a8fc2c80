import QtQuick
import OvQml 1.0

// The on and pre keys of an input, FX return or group strip towards the selected mix:
// each there while its driver is, "O" and "P" where the words do not fit. Both need the
// routing permission (and the strip's own userPermissionPrePost), made with the keys.
Item {
    id: root

    // The strip (ChannelItem) and its body.
    property Item host: null
    property Item strip: null

    readonly property real buttonWidth: (width - strip.rowGap) / 2
    readonly property bool shortTexts: 1.5 * strip.normalFont > buttonWidth
    readonly property bool prePostAllowed: host.userPermissionPrePost && permission.hasPermission
    readonly property string prePostBlockedText: host.userPermissionPrePostText !== "" ? host.userPermissionPrePostText
                                                                                      : permission.noPermissionText

    UserPermissionItem {
        id: permission
        function validatePermission() {
            return !manager || manager.isAllowedForCurrentUser([QtUserPermissionManager.USER_PERMISSION_ROUTING_ASSIGN_PREPOST])
        }
        function validateNoText() {
            const texts = manager ? manager.permissionStrings : null
            const p = QtUserPermissionManager.USER_PERMISSION_ROUTING_ASSIGN_PREPOST
            return texts && p < texts.length ? texts[p] : ""
        }
    }

    Loader {
        width: root.buttonWidth
        height: root.height
        active: !!root.host.channel.assignDriver
        sourceComponent: Item {
            LatchingButton {
                objectName: "onButton"
                anchors.fill: parent
                text: root.shortTexts ? "O" : "On"
                driver: root.host.channel.assignDriver
                latchingColor: Qt.rgba(0, 0.8, 0, 1)
                autoTextColorEnable: true
                fontPixelSize: root.strip.normalFont
                userPermissionEnabled: root.prePostAllowed
                onUserPermissionBlocked: root.host.permissionBlocked(root.prePostBlockedText)
            }
        }
    }
    Loader {
        x: root.buttonWidth + root.strip.rowGap
        width: root.buttonWidth
        height: root.height
        active: !!root.host.channel.preDriver
        sourceComponent: Item {
            LatchingButton {
                objectName: "preButton"
                anchors.fill: parent
                text: root.shortTexts ? "P" : "Pre"
                driver: root.host.channel.preDriver
                latchingColor: Qt.rgba(0.8, 0.8, 0, 1)
                autoTextColorEnable: true
                fontPixelSize: root.strip.normalFont
                userPermissionEnabled: root.prePostAllowed
                onUserPermissionBlocked: root.host.permissionBlocked(root.prePostBlockedText)
            }
        }
    }
}
