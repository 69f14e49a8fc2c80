import QtQuick
import QtQuick.Window
import GuiSettingsSingleton 1.0

// An image (usually a vector one) rendered at the size it is shown at on this screen:
// imageWidth x imageHeight in device pixels, and on the desktop scaled from the design
// screen of 1920 x 1080 to the real one. Not cached, so each size renders afresh.
Item {
    id: root

    property alias source: image.source
    property alias fillMode: image.fillMode
    property alias asynchronous: image.asynchronous
    property alias sourceSize: image.sourceSize
    readonly property alias status: image.status
    readonly property alias paintedWidth: image.paintedWidth
    readonly property alias paintedHeight: image.paintedHeight
    property real imageWidth: 256
    property real imageHeight: 256
    property bool useIdealSize: GuiSettings.desktopMode
    readonly property size idealScreenSize: Qt.size(1920, 1080)

    // The screen the image is drawn for; a test may set other values.
    property size screenSize: Qt.size(root.Screen.width, root.Screen.height)
    property real screenPixelRatio: root.Screen.devicePixelRatio > 0 ? root.Screen.devicePixelRatio : 1

    implicitWidth: image.implicitWidth
    implicitHeight: image.implicitHeight

    Image {
        id: image
        anchors.fill: parent
        smooth: true
        cache: false
        sourceSize.width: root.imageWidth * root.screenPixelRatio
                          * (root.useIdealSize && root.screenSize.width > 0 ? root.screenSize.width / root.idealScreenSize.width : 1)
        sourceSize.height: root.imageHeight * root.screenPixelRatio
                           * (root.useIdealSize && root.screenSize.height > 0 ? root.screenSize.height / root.idealScreenSize.height : 1)
    }
}
