import QtQuick

// The four corner radii of a RectangleEx.
QtObject {
    property real tl: 0
    property real tr: 0
    property real bl: 0
    property real br: 0
}
