import QtQuick

// A switch body with a latch that slides to the top (to the left when horizontal)
// while up, to the other end otherwise.
ToggleSwitchBase {
    id: root

    property bool isVertical: true
    property bool isRound: false
    property color onColor: "Black"
    property color offColor: "Black"
    property color borderColor: "white"
    property real borderWidth: 1
    property color latchColor: "white"
    property real switchRadius: 0

    readonly property real latchMargin: 2 * borderWidth
    readonly property real innerWidth: width - 2 * latchMargin
    readonly property real innerHeight: height - 2 * latchMargin

    Rectangle {
        id: body
        objectName: "body"
        anchors.fill: parent
        color: root.isOn ? root.onColor : root.offColor
        border.color: root.borderColor
        border.width: root.borderWidth
        radius: root.isRound ? Math.min(width, height) / 2 : root.switchRadius
    }

    Rectangle {
        id: latch
        objectName: "latch"
        width: root.isVertical ? root.innerWidth : Math.min(root.innerHeight, root.innerWidth / 2)
        height: root.isVertical ? Math.min(root.innerWidth, root.innerHeight / 2) : root.innerHeight
        x: root.isVertical || root.up ? root.latchMargin : root.width - root.latchMargin - width
        y: !root.isVertical || root.up ? root.latchMargin : root.height - root.latchMargin - height
        color: root.latchColor
        radius: root.isRound ? Math.min(width, height) / 2 : root.switchRadius
    }

    PressHighlight {
        radius: body.radius
        visible: root.pressedInside
    }
}
