import QtQuick
import QtQuick.Window
import GuiSettingsSingleton 1.0

// An image (usually a vector one) rendered at the size it is shown at on this screen:
// imageWidth x imageHeight in device pixels, and on the desktop scaled from the design
// screen of 1920 x 1080 to the real one. Not cached, so each size renders afresh: it
// renders at its first size at once, and after that follows sourceSize once the layout
// has settled, so the changes of size while a page is resized render once, at the size
// they end at.
Item {
    id: root

    property url source
    property alias fillMode: image.fillMode
    property alias asynchronous: image.asynchronous
    readonly property size sourceSize: Qt.size(
        imageWidth * screenPixelRatio * (useIdealSize && screenSize.width > 0 ? screenSize.width / idealScreenSize.width : 1),
        imageHeight * screenPixelRatio * (useIdealSize && screenSize.height > 0 ? screenSize.height / idealScreenSize.height : 1))
    // The size the image has rendered at (none before the first).
    property size renderedSize: Qt.size(0, 0)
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
        sourceSize: root.renderedSize
        source: root.renderedSize.width > 0 && root.renderedSize.height > 0 ? root.source : ""
    }

    function settleSize() {
        if (renderedSize.width !== sourceSize.width || renderedSize.height !== sourceSize.height)
            renderedSize = sourceSize
    }
    // Its first size renders at once, so the frame that first shows the image has the
    // picture (a page made when it first shows draws that frame at once, and gets its size
    // after its parts are made); later sizes render once they have settled.
    onSourceSizeChanged: {
        if (renderedSize.width > 0 && renderedSize.height > 0)
            Qt.callLater(settleSize)
        else
            settleSize()
    }
    Component.onCompleted: settleSize()
}
