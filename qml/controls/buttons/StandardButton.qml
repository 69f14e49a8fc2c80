import QtQuick
import GuiSettingsSingleton 1.0

// The common text button. A tap (a release inside) emits pressedSignal().
Rectangle {
    id: button

    property string text: ""
    property string fontFamily: GuiSettings.fontSettings.normalFamily
    property int fontPixelSize: 10
    property color fontColor: enabled ? theme.common.buttonTextColor : border.color
    property bool mouseHover: false
    property color highlightColor: theme.common.buttonHoverColor
    readonly property bool pressed: mouseArea.pressed
    readonly property bool containsMouse: mouseArea.containsMouse

    signal pressedSignal()

    color: theme.common.buttonFillColor
    gradient: theme.common.buttonGradient
    border.color: enabled ? theme.common.buttonBorderColor : theme.common.buttonDisabledBorderColor
    border.width: theme.common.buttonBorderWidth

    Loader {
        id: labelLoader
        objectName: "label"
        active: button.text !== ""
        anchors.centerIn: parent
        width: button.width * (1 - theme.common.buttonTextInset)
        height: button.height * (1 - theme.common.buttonTextInset)
        sourceComponent: Text {
            text: button.text
            color: button.fontColor
            font.family: button.fontFamily
            font.pixelSize: button.fontPixelSize
            fontSizeMode: theme.fontSizeMode
            minimumPixelSize: 6
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
    }

    Rectangle {
        id: highlight
        objectName: "highlight"
        anchors.fill: parent
        radius: button.radius
        color: button.highlightColor
        visible: (mouseArea.pressed && mouseArea.containsMouse)
                 || (button.mouseHover && mouseArea.containsMouse && button.enabled && button.visible)
    }

    MouseArea {
        id: mouseArea
        anchors.fill: parent
        hoverEnabled: button.mouseHover
        onReleased: (mouse) => {
            if (containsMouse)
                button.pressedSignal()
        }
    }
}
