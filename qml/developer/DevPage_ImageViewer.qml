import QtQuick

// Stands for the console's 800 x 480 screen: a picture dropped on the page fills it and
// is then sent, grabbed at exactly that size, through the developer driver. A drop of
// anything but a picture is logged and sends nothing.
Item {
    id: root
    objectName: "devPageImageViewer"

    property var devDriver: null
    readonly property alias screen: screen
    readonly property alias image: image
    readonly property int screenWidth: 800
    readonly property int screenHeight: 480
    // The picture kinds a drop may bring, by the file's suffix.
    readonly property var imageSuffixes: ["png", "jpg", "jpeg", "bmp", "gif", "svg", "webp", "ppm", "pgm", "pbm",
                                          "xbm", "xpm", "tif", "tiff", "ico"]

    function isImageUrl(url) {
        const text = String(url)
        const path = text.split(/[?#]/)[0]
        const dot = path.lastIndexOf(".")
        if (dot < 0 || dot < path.lastIndexOf("/"))
            return false
        return imageSuffixes.indexOf(path.substring(dot + 1).toLowerCase()) >= 0
    }

    function showUrl(url) {
        if (!isImageUrl(url)) {
            console.warn("DevPage_ImageViewer: not an image, nothing sent:", url)
            return
        }
        // The same picture dropped again loads, and is sent, again.
        image.source = ""
        image.source = url
    }

    function sendScreen() {
        screen.grabToImage(function(result) {
            if (!root.devDriver) {
                console.warn("DevPage_ImageViewer: no developer driver, nothing sent")
                return
            }
            root.devDriver.sendImageData(result.image)
        }, Qt.size(root.screenWidth, root.screenHeight))
    }

    Rectangle {
        id: screen
        objectName: "devPageScreen"
        anchors.centerIn: parent
        width: root.screenWidth
        height: root.screenHeight
        color: "#333333"

        Image {
            id: image
            objectName: "devPageScreenImage"
            anchors.fill: parent
            fillMode: Image.Stretch
            cache: false
            onStatusChanged: {
                if (status === Image.Ready)
                    root.sendScreen()
                else if (status === Image.Error)
                    console.warn("DevPage_ImageViewer: not an image, nothing sent:", source)
            }
        }
    }

    DropArea {
        id: dropArea
        objectName: "devPageDropArea"
        anchors.fill: parent
        onEntered: (drag) => {
            screen.color = "gray"
            drag.accept(Qt.LinkAction)
        }
        onExited: screen.color = "white"
        onDropped: (drop) => {
            screen.color = "white"
            console.log("DevPage_ImageViewer: dropped", drop.urls)
            if (drop.urls.length === 0) {
                console.warn("DevPage_ImageViewer: a drop without a file, nothing sent")
                return
            }
            drop.accept(Qt.LinkAction)
            root.showUrl(drop.urls[0])
        }
    }
}
