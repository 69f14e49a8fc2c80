import QtQuick
import GuiSettingsSingleton 1.0

// A latching button that acts on press-and-hold: once holdTime has passed with the
// pointer still inside, the driver takes the opposite of its state.
Rectangle {
    id: root

    property var driver: defaultDriver
    property int holdTime: Qt.styleHints.mousePressAndHoldInterval
    property string text: ""
    property string fontFamily: GuiSettings.fontSettings.normalFamily
    property int fontPixelSize: 10
    property color textColor: "white"
    // What lies over the button while it is on.
    property color litColor: "white"
    property real litOpacity: 0.3

    readonly property bool on: driver ? !!driver.value : false
    readonly property bool pressed: mouseArea.pressed

    signal held()

    state: on ? "on" : "off"
    states: [ State { name: "on" }, State { name: "off" } ]

    color: "transparent"
    border.color: "white"
    border.width: 1
    gradient: Gradient {
        GradientStop { position: 0.0; color: Qt.rgba(1, 1, 1, 0.25) }
        GradientStop { position: 1.0; color: Qt.rgba(1, 1, 1, 0.01) }
    }

    DefaultDriver {
        id: defaultDriver
    }

    Rectangle {
        objectName: "onOverlay"
        anchors.fill: parent
        radius: root.radius
        color: root.litColor
        opacity: root.litOpacity
        visible: root.on
    }

    Text {
        anchors.fill: parent
        text: root.text
        color: root.textColor
        font.family: root.fontFamily
        font.pixelSize: root.fontPixelSize
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    PressHighlight {
        radius: root.radius
        visible: mouseArea.pressed && mouseArea.containsMouse
    }

    MouseArea {
        id: mouseArea
        anchors.fill: parent
        pressAndHoldInterval: root.holdTime
        onPressAndHold: (mouse) => {
            if (!containsMouse)
                return
            if (root.driver)
                root.driver.value = !root.on
            root.held()
        }
    }
}
