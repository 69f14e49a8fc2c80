import QtQuick
import GuiSettingsSingleton 1.0

// Shown while a connection is being made.
Item {
    id: page

    property real stateTransitionTime: 0

    signal cancelledSignal()

    // The text is made when the page first shows.
    MadeWhenShown {
        sourceComponent: Item {
            Text {
                objectName: "connectingText"
                anchors.centerIn: parent
                text: "Connecting..."
                color: "white"
                font.family: GuiSettings.fontSettings.normalFamily
                font.pixelSize: GuiSettings.fontSettings.largePixelSize
            }
        }
    }
}
