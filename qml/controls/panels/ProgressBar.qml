import QtQuick

// A white-outlined bar filled from the left to progress (0 to 1).
Rectangle {
    id: root

    property real progress: 0
    property color fillColor: "white"

    implicitWidth: 100
    implicitHeight: 10
    color: "transparent"
    border.color: "white"
    border.width: 1

    Rectangle {
        objectName: "fill"
        x: root.border.width
        y: root.border.width
        width: Math.max(0, (root.width - 2 * root.border.width) * Math.max(0, Math.min(1, root.progress)))
        height: Math.max(0, root.height - 2 * root.border.width)
        color: root.fillColor
    }
}
