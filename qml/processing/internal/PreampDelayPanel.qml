import QtQuick
import OvQml 1.0
import ConnectionInterfaceSingleton 1.0
import GuiSettingsSingleton 1.0

// "Delay": the channel's delay up to the longest the channel allows, and its in switch.
TitledPanel {
    id: root

    property var holder: null
    property var channel: null
    property real heightScalingFactor: 1
    property real widthScalingFactor: 1

    readonly property var units: ConnectionInterface.unitsHelper
    readonly property bool haveUnits: !!units && typeof units.delayTimeToUWORD === "function"
    readonly property real gap: Math.round(8 * widthScalingFactor)
    readonly property real rowHeight: Math.round((height - titleHeight - 4 * gap) / 3)

    title: "Delay"
    titleHeight: Math.round(40 * heightScalingFactor)
    radius: Math.round(10 * widthScalingFactor)

    RangeControl {
        id: delay
        objectName: "delayControl"
        x: root.gap
        y: root.titleHeight + root.gap
        width: root.width - 2 * root.gap
        height: root.rowHeight
        radius: root.radius
        driver: root.holder ? root.holder.delayDriver : null
        valueMin: root.haveUnits ? root.units.delayTimeToUWORD(0) : 0
        valueMax: root.haveUnits ? root.units.delayTimeToUWORD(root.channel ? root.channel.delayMax : 0) : 0
        stepSize: root.haveUnits ? root.units.delayTimeToUWORD(0.00001) : 0
        heightScalingFactor: root.heightScalingFactor
        fontFamily: GuiSettings.fontSettings.normalFamily
        fontPixelSize: GuiSettings.fontSettings.smallPixelSize
        text: driver && root.haveUnits ? root.units.getStringForValue(driver.value, UnitsHelper.DELAY_TIME_MS, 2) : ""
    }

    TZLEDButton {
        objectName: "delayInButton"
        x: root.gap
        y: delay.y + delay.height + root.gap
        width: delay.width
        height: root.rowHeight
        driver: root.holder ? root.holder.delayInDriver : null
        ledColor: "lime"
        fullGlow: false

        PanelLabel {
            anchors.fill: parent
            anchors.topMargin: parent.height * 0.25
            text: "In"
            color: "black"
        }
    }

    PermissionCover {
        permission: root.channel && root.channel.isInputGroupChannel
                    ? QtUserPermissionManager.USER_PERMISSION_INPUT_GRP_PROCESSING
                    : QtUserPermissionManager.USER_PERMISSION_MIX_PROCESSING
    }
}
