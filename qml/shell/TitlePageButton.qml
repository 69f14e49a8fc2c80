import QtQuick
import GuiSettingsSingleton 1.0

// One page button of the title bar: its icon above its label. The selected one stands
// on a white rounded rectangle with its inverted icon and black text. A press emits
// pressedSignal(); the title bar decides what it means.
Item {
    id: button

    property string text: ""
    property url iconSource: ""
    property url selectedIconSource: ""
    property bool selected: false
    // The title bar's height factor and corner radius.
    property real heightFactor: 1
    property real cornerRadius: 10

    signal pressedSignal()

    Rectangle {
        objectName: "selectedBackground"
        anchors.fill: parent
        visible: button.selected
        radius: button.cornerRadius
        color: "white"
    }

    VectorImage {
        objectName: "pageIcon"
        anchors.horizontalCenter: parent.horizontalCenter
        y: Math.round(10 * button.heightFactor)
        width: Math.round(50 * button.heightFactor)
        height: width
        imageWidth: 68
        imageHeight: 68
        source: button.selected ? button.selectedIconSource : button.iconSource
        // Read off the GUI thread while the button is hidden (the title bar is made at start,
        // before the main page shows); once shown, the other icon of a new selection is read
        // at once, so no frame shows the button without one.
        asynchronous: !button.visible
    }

    Text {
        objectName: "pageLabel"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: Math.round(2 * button.heightFactor)
        text: button.text
        color: button.selected ? "black" : "white"
        font.family: GuiSettings.fontSettings.normalFamily
        // Below 8 pixels the strokes are too thin to read, in the smallest windows.
        font.pixelSize: Math.max(8, GuiSettings.fontSettings.smallPixelSize)
    }

    MouseArea {
        anchors.fill: parent
        onPressed: button.pressedSignal()
    }
}
