import QtQuick
import GuiSettingsSingleton 1.0

// A titled horizontal switch between an "Off" and an "On" text. After the switch has
// written its index, the control writes the truth of the new state to the driver.
Item {
    id: root

    property alias driver: toggle.driver
    property string title: ""
    property string offText: "Off"
    property string onText: "On"
    property real buttonHeight: 70
    property real cornerRadius: 10
    property real horizontalGap: 10
    property real verticalGap: 10
    readonly property alias toggleSwitch: toggle
    readonly property bool isOn: toggle.isOn

    signal pressedSignal()

    state: toggle.state
    states: [ State { name: "on" }, State { name: "off" } ]

    width: parent ? parent.width : implicitWidth
    implicitWidth: offLabel.width + toggle.width + onLabel.width + 2 * horizontalGap
    implicitHeight: titleText.height + verticalGap + toggle.height

    Text {
        id: titleText
        objectName: "title"
        anchors.horizontalCenter: parent.horizontalCenter
        text: root.title
        color: "white"
        font.family: GuiSettings.fontSettings.normalFamily
        font.pixelSize: GuiSettings.fontSettings.normalPixelSize
    }

    Text {
        id: offLabel
        objectName: "offText"
        anchors.right: toggle.left
        anchors.rightMargin: root.horizontalGap
        anchors.verticalCenter: toggle.verticalCenter
        text: root.offText
        color: "white"
        font.family: GuiSettings.fontSettings.normalFamily
        font.pixelSize: GuiSettings.fontSettings.normalPixelSize
    }

    ToggleSwitch {
        id: toggle
        objectName: "toggle"
        anchors.top: titleText.bottom
        anchors.topMargin: root.verticalGap
        anchors.horizontalCenter: parent.horizontalCenter
        isVertical: false
        upIsOn: false
        height: root.buttonHeight
        width: 2 * root.buttonHeight
        switchRadius: root.cornerRadius
        onPressedSignal: {
            if (driver)
                driver.value = state === "on"
            root.pressedSignal()
        }
    }

    Text {
        id: onLabel
        objectName: "onText"
        anchors.left: toggle.right
        anchors.leftMargin: root.horizontalGap
        anchors.verticalCenter: toggle.verticalCenter
        text: root.onText
        color: "white"
        font.family: GuiSettings.fontSettings.normalFamily
        font.pixelSize: GuiSettings.fontSettings.normalPixelSize
    }
}
