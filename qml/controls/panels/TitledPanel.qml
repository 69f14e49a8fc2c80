import QtQuick
import GuiSettingsSingleton 1.0

// A transparent panel with a black outline and a title bar along its top, or with
// lhsTitleBar along its left side with the title turned upright.
Rectangle {
    id: root

    property string title: ""
    property real titleHeight: Math.round(70 * heightScalingFactor)
    property real titleWidth: Math.round(70 * widthScalingFactor)
    property int fontPixelSize: GuiSettings.fontSettings.normalPixelSize
    property color titleBackgroundColor: "black"
    property color titleTextColor: "white"
    property bool lhsTitleBar: false

    color: "transparent"
    border.color: "black"
    border.width: 1

    Rectangle {
        id: bar
        objectName: "titleBar"
        width: root.lhsTitleBar ? root.titleWidth : root.width
        height: root.lhsTitleBar ? root.height : root.titleHeight
        radius: root.radius
        color: root.titleBackgroundColor

        // Squares the lower corners: only the top ones stay round.
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: parent.height / 2
            color: parent.color
        }

        Text {
            objectName: "titleText"
            anchors.centerIn: parent
            rotation: root.lhsTitleBar ? -90 : 0
            text: root.title
            color: root.titleTextColor
            font.family: GuiSettings.fontSettings.normalFamily
            font.pixelSize: root.fontPixelSize
        }
    }
}
