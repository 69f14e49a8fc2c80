import QtQuick

// A plain rectangle in its colour that pages place behind a control as a highlight;
// glowRadius and spread are kept for the pages that set them but draw nothing.
Rectangle {
    id: root

    property real glowRadius: 0
    property real spread: 0
    property real cornerRadius: 0

    radius: cornerRadius
}
