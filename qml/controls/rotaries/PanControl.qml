import QtQuick
import GuiSettingsSingleton 1.0

// The linear pan of a channel strip: the marker follows the finger one to one while the
// finger stays level with its press point, and more slowly the further it is above or
// below it (half speed at two control heights).
Rectangle {
    id: root

    property var driver: defaultDriver
    property real barFraction: 0.8
    property string fontFamily: GuiSettings.fontSettings.normalFamily
    property int fontPixelSize: 10
    property string panString: "Pan"
    property color panControlColor: Qt.rgba(211 / 255, 211 / 255, 211 / 255, 0.5)
    property real panControlWidth: width * 5 / 108
    property color panControlBorderColor: "white"
    property real panControlBorderWidth: (parent ? parent.width : width) * 2 / 108
    property real panControlRadius: 0
    readonly property bool pressed: area.pressed

    signal panPressed()
    signal panChanged()
    // Declared for the pages that connect to it.
    signal deactivate()

    readonly property QtObject source: driver ? driver : defaultDriver
    readonly property real floatValue: source ? source.floatValue : 0

    color: "transparent"
    border.color: "white"
    border.width: 1
    gradient: Gradient {
        GradientStop { position: 0.0; color: Qt.rgba(1, 1, 1, 0.25) }
        GradientStop { position: 1.0; color: Qt.rgba(1, 1, 1, 0.01) }
    }

    QtObject {
        id: defaultDriver
        property real floatValue: 0
    }

    Text {
        anchors.centerIn: parent
        text: root.panString
        color: "white"
        font.family: root.fontFamily
        font.pixelSize: root.fontPixelSize
    }

    Rectangle {
        id: marker
        objectName: "panMarker"
        height: 0.8 * root.height
        width: root.panControlWidth
        anchors.verticalCenter: parent.verticalCenter
        x: root.width * root.barFraction * root.floatValue + (1 - root.barFraction) / 2 * root.width - width / 2
        color: root.panControlColor
        border.color: root.panControlBorderColor
        border.width: root.panControlBorderWidth
        radius: root.panControlRadius
    }

    Rectangle {
        objectName: "pressCover"
        anchors.fill: parent
        visible: area.pressed
        radius: root.width * 10 / 108
        color: Qt.rgba(1, 1, 0, 0.5)
    }

    MouseArea {
        id: area
        anchors.fill: parent
        preventStealing: true
        property real pressY: 0
        property real previousX: 0
        property real running: 0

        onPressed: (mouse) => {
            pressY = mouse.y
            previousX = mouse.x
            running = root.floatValue
            root.panPressed()
        }
        onPositionChanged: (mouse) => {
            const dx = mouse.x - previousX
            if (dx === 0)
                return
            const dy = mouse.y - pressY
            running = Math.min(1, Math.max(0, running + dx / Math.pow(2, Math.abs(dy) / (2 * root.height))
                                                         / (root.width * root.barFraction)))
            if (root.driver)
                root.driver.floatValue = running
            previousX = mouse.x
            root.panChanged()
        }
    }
}
