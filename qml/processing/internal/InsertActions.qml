import QtQuick
import OvQml 1.0
import GuiSettingsSingleton 1.0

// The insert page's lower right: the operating level, Unassign, Apply, Cancel and the
// insert's in switch (lit while the insert is in).
Item {
    id: root

    property var insert: null
    property var insertInDriver: null
    property var channel: null
    property bool levelEnabled: false
    property real gap: 8

    readonly property real buttonWidth: (width - 2 * gap) / 3
    readonly property real rowHeight: (height - gap) / 2

    signal unassignAsked()

    PickerList {
        objectName: "insertLevelPicker"
        width: 2 * root.buttonWidth + root.gap
        height: root.rowHeight
        itemHeight: root.rowHeight * 0.4
        fontPixelSize: GuiSettings.fontSettings.smallPixelSize
        menuModel: root.insert ? root.insert.insertLevelModel : null
        enabled: root.levelEnabled
        opacity: enabled ? 1 : 0.5
    }

    TZLEDButton {
        objectName: "insertInButton"
        x: 2 * (root.buttonWidth + root.gap)
        width: root.buttonWidth
        height: root.rowHeight
        driver: root.insertInDriver
        ledColor: "lime"
        fullGlow: false
        offWhenDisabled: true
        enabled: !!root.insert && root.insert.bypassEnabled
        internalDriverComms: true
        // Lit while the insert is in: the driver holds the bypass, 0 for in.
        ledDriver: inverseLEDDriver
        PanelLabel {
            anchors.fill: parent
            anchors.topMargin: parent.height * 0.3
            text: "In"
            color: "black"
        }
        PermissionCover {
            permission: root.channel && root.channel.isInputGroupChannel
                        ? QtUserPermissionManager.USER_PERMISSION_INPUT_GRP_PROCESSING
                        : QtUserPermissionManager.USER_PERMISSION_MIX_PROCESSING
        }
    }

    Row {
        y: root.rowHeight + root.gap
        height: root.rowHeight
        spacing: root.gap

        Repeater {
            model: [
                { name: "Unassign", key: "unassign" },
                { name: "Apply", key: "apply" },
                { name: "Cancel", key: "cancel" }
            ]
            StandardButton {
                required property var modelData
                objectName: "insert" + modelData.name + "Button"
                width: root.buttonWidth
                height: root.rowHeight
                text: modelData.name
                fontFamily: GuiSettings.fontSettings.normalFamily
                fontPixelSize: GuiSettings.fontSettings.smallPixelSize
                enabled: !!root.insert && (modelData.key === "unassign" ? !root.insert.unassigned
                                           : modelData.key === "apply" ? root.insert.applyEnabled
                                           : root.insert.isDirty)
                opacity: enabled ? 1 : 0.4
                onPressedSignal: {
                    if (modelData.key === "unassign")
                        root.unassignAsked()
                    else if (modelData.key === "apply")
                        root.insert.apply()
                    else
                        root.insert.cancel()
                }
            }
        }
    }

    // The level and the three buttons need the insert permission; In has its own.
    Item {
        width: 2 * root.buttonWidth + root.gap
        height: root.rowHeight
        PermissionCover { permission: QtUserPermissionManager.USER_PERMISSION_IOPATCH_OUTPUT_INSERT_FX }
    }
    Item {
        y: root.rowHeight + root.gap
        width: root.width
        height: root.rowHeight
        PermissionCover { permission: QtUserPermissionManager.USER_PERMISSION_IOPATCH_OUTPUT_INSERT_FX }
    }
}
