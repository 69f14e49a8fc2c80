import QtQuick

// A toggle switch drawn as one image: imageOff while up, imageOn otherwise.
ToggleSwitchBase {
    id: root

    property url imageOn: ""
    property url imageOff: ""

    VectorImage {
        objectName: "image"
        anchors.fill: parent
        source: root.up ? root.imageOff : root.imageOn
        imageWidth: root.width
        imageHeight: root.height
        useIdealSize: false
        fillMode: Image.PreserveAspectFit
    }
}
