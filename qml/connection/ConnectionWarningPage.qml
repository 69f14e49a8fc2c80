import QtQuick
import GuiSettingsSingleton 1.0

// Lies over the main page while the console is silent; swallows all input.
Rectangle {
    id: page

    property real stateTransitionTime: 0
    property string text: "Warning - connection problem...please wait"

    color: Qt.rgba(0, 0, 0, 0.8)

    MouseArea {
        objectName: "inputBlocker"
        anchors.fill: parent
        hoverEnabled: true
        onWheel: (wheel) => { wheel.accepted = true }
    }

    // The text is made when the page first shows.
    MadeWhenShown {
        sourceComponent: Item {
            Text {
                id: message
                objectName: "warningText"
                anchors.centerIn: parent
                horizontalAlignment: Text.AlignHCenter
                text: page.text
                color: "white"
                font.family: GuiSettings.fontSettings.normalFamily
                font.pixelSize: GuiSettings.fontSettings.largePixelSize
            }
        }
    }
}
