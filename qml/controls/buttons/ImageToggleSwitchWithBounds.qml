import QtQuick

// An image toggle switch placed by its image's rectangle, whose touch area reaches
// boundingSize beyond the image on every side.
ToggleSwitchBase {
    id: root

    property url imageOn: ""
    property url imageOff: ""
    property real image_x: 0
    property real image_y: 0
    property real image_width: 128
    property real image_height: 64
    property real boundingSize: parent ? 0.01 * parent.width : 0

    x: image_x - boundingSize
    y: image_y - boundingSize
    width: image_width + 2 * boundingSize
    height: image_height + 2 * boundingSize

    VectorImage {
        objectName: "image"
        x: root.boundingSize
        y: root.boundingSize
        width: root.image_width
        height: root.image_height
        source: root.up ? root.imageOff : root.imageOn
        imageWidth: root.image_width
        imageHeight: root.image_height
        useIdealSize: false
        fillMode: Image.PreserveAspectFit
    }
}
