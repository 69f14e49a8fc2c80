import QtQuick
import GuiSettingsSingleton 1.0

// A horizontal bar of floatValue (0 .. 1) in the middle of the element, with its text
// right-aligned to the left of it.
Item {
    id: root

    property real floatValue: 0
    property bool filled: true
    property bool showColor1: true
    property color color1: "green"
    property color color2: "magenta"
    property bool invertText: false
    property alias barArea: area
    property alias textItem: label
    readonly property color barColor: showColor1 ? color1 : color2

    Item {
        id: area
        width: Math.floor(root.width / 2.5)
        height: root.height
        anchors.horizontalCenter: parent.horizontalCenter

        Rectangle {
            objectName: "bar"
            readonly property real gap: Math.max(1, 0.2 * root.height)
            x: 1
            y: gap
            height: Math.max(0, root.height - 2 * gap)
            width: 1 + root.floatValue * (area.width - 1)
            color: root.filled ? root.barColor : "transparent"
            border.color: root.barColor
            border.width: root.filled ? 0 : 1
        }
    }

    Text {
        id: label
        anchors.right: area.left
        anchors.rightMargin: horizontalGap / 2
        anchors.verticalCenter: parent.verticalCenter
        horizontalAlignment: Text.AlignRight
        font.family: GuiSettings.fontSettings.normalFamily
        font.pixelSize: GuiSettings.fontSettings ? GuiSettings.fontSettings.smallPixelSize : 10
        color: root.invertText ? "black" : "white"
    }
}
