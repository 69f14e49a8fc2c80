import QtQuick
import GuiSettingsSingleton 1.0

// A plain dark push button; a tap (a release inside) emits pressedSignal().
Rectangle {
    id: button

    property string text: ""
    property string fontFamily: GuiSettings.fontSettings.normalFamily
    property int fontPixelSize: 10
    property url imageSource: ""
    readonly property real scaleFactor: height / 50
    readonly property bool pressed: mouseArea.pressed

    signal pressedSignal()

    color: "#BCBCBC"
    border.color: "black"
    border.width: 3 * scaleFactor
    radius: 10 * scaleFactor

    Rectangle {
        anchors.fill: parent
        anchors.margins: 6 * button.scaleFactor
        radius: 6 * button.scaleFactor
        gradient: Gradient {
            GradientStop { position: 0.0; color: "#404040" }
            GradientStop { position: 1.0; color: "#000000" }
        }
        Text {
            anchors.centerIn: parent
            text: button.text
            color: "white"
            font.family: button.fontFamily
            font.pixelSize: button.fontPixelSize
        }
    }

    Image {
        anchors.fill: parent
        source: button.imageSource
        visible: button.imageSource != ""
    }

    Rectangle {
        objectName: "highlight"
        anchors.fill: parent
        radius: button.radius
        color: "black"
        opacity: 0.4
        visible: !button.enabled || (mouseArea.pressed && mouseArea.containsMouse)
    }

    MouseArea {
        id: mouseArea
        anchors.fill: parent
        onReleased: (mouse) => {
            if (containsMouse)
                button.pressedSignal()
        }
    }
}
