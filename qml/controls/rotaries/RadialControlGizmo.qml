import QtQuick
import OvImageFX 1.0

// The arc of the radial balance control with its position marker; the marker moves on a
// circle whose centre lies below the item, from angleMin to angleMax (radians).
Item {
    id: root

    readonly property real angleMin: 3.9927679
    readonly property real angleMax: 5.4299238
    property real angle: angleMin
    property bool dragActive: false
    readonly property point origin: Qt.point(0.5 * width, 2.65 * height)
    readonly property real blipradius: 2.45 * height
    readonly property real aspectRatioDifference: height > 0 ? 0.27343 / (height / width) : 1
    property color positionMarkerColor: "white"

    Image {
        objectName: "arc"
        anchors.fill: parent
        sourceSize: Qt.size(256, 70)
        source: root.dragActive ? ImageFX.colorOverlayVector("qrc:/RadialBalanceMeter", 0xdf, 0xdf, 0x00)
                                : ImageFX.colorOverlayVector("qrc:/RadialBalanceMeter", 0, 0, 0)
    }

    Rectangle {
        objectName: "positionMarker"
        width: 0.4 * root.height
        height: width
        radius: width / 2
        color: root.positionMarkerColor
        x: root.origin.x + Math.cos(root.angle) * root.blipradius * root.aspectRatioDifference - width / 2
        y: root.origin.y + Math.sin(root.angle) * root.blipradius - height / 2
    }
}
