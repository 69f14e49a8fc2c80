import QtQuick

// The outline of a RectangleEx; a width of 0 draws none.
QtObject {
    property color color: "black"
    property real width: 0
}
