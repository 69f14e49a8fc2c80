import QtQuick

// The dark overlay of a pressed control.
Rectangle {
    objectName: "highlight"
    anchors.fill: parent
    color: "black"
    opacity: 0.3
}
