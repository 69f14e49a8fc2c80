import QtQuick
import GuiSettingsSingleton 1.0

// One channel of the safes page: titled by its name, or its designator while it has no
// name, over a "Safe" button on the channel's safe driver. Empty without a channel.
TitledPanel {
    id: cell

    property var channel: null
    property real heightScalingFactor: 1.0
    property real buttonWidth: 120
    property real buttonHeight: 90

    visible: channel !== null && channel !== undefined
    title: channel ? (channel.channelName !== "" ? channel.channelName : channel.designator) : ""
    titleHeight: 48 * heightScalingFactor
    color: GuiSettings.panelColor
    border.color: "black"
    border.width: 1

    LatchingButton {
        objectName: "safeButton"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.verticalCenter: parent.verticalCenter
        anchors.verticalCenterOffset: cell.titleHeight / 2
        width: Math.min(cell.buttonWidth, cell.width - 4)
        height: Math.min(cell.buttonHeight, cell.height - cell.titleHeight - 4)
        radius: 0.1 * height
        driver: cell.channel ? cell.channel.safeDriver : null
        text: "Safe"
        latchingColor: "#FFFFFF"
        latchingTextColor: typeof theme !== "undefined" && theme ? theme.sceneSafeLatchedText : "black"
        fontFamily: GuiSettings.fontSettings.normalFamily
        fontPixelSize: GuiSettings.fontSettings.largePixelSize
    }
}
