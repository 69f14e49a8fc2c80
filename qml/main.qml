import QtQuick
import QtQuick.Window

Window {
    id: mainWindow
    width: 1280
    height: 800
    visible: true
    title: "TZ-Stagio"
    color: "#1b1d21"

    Text {
        anchors.centerIn: parent
        text: "TZ-Stagio"
        color: "#d8dde6"
        font.pixelSize: 32
    }
}
