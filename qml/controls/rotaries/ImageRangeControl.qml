import QtQuick
import GuiSettingsSingleton 1.0

// The range bar of the FX pages, drawn on a picture: a tap emits buttonClicked(); a
// horizontal drag beyond deltaThreshold changes the value, four widths sweeping the
// range, slowed when the finger leaves the bar vertically.
Item {
    id: root

    property string text: ""
    property string fontFamily: GuiSettings.fontSettings.normalFamily
    property int fontPixelSize: 10
    property bool autoFontSize: false
    property real heightScalingFactor: 1.0
    property color textColor: "white"
    property alias valueTextItem: valueText
    property var driver: defaultDriver
    property real valueMin: 0
    property real valueMax: 1.0
    property url imageSource: ""
    property url imageSourceActive: ""
    property real deltaThreshold: 0
    property bool positionOverride: false
    property real valueBottomMargin: -5 * heightScalingFactor
    property real radius: 0
    readonly property bool pressed: area.pressed

    signal buttonClicked()
    signal valueWillChange(real value)
    signal valueChanged(real value)

    readonly property QtObject source: driver ? driver : defaultDriver
    readonly property real driverValue: source && source.value !== undefined ? Number(source.value) : 0
    readonly property real fraction: valueMax !== valueMin ? (driverValue - valueMin) / (valueMax - valueMin) : 0
    readonly property int radiusThird: Math.round(radius / 3)

    QtObject {
        id: defaultDriver
        property var value: 0
    }

    Image {
        anchors.fill: parent
        source: root.pressed && root.imageSourceActive != "" ? root.imageSourceActive : root.imageSource
    }

    Item {
        id: container
        x: 0.1 * root.width
        y: 0.0875 * root.width
        width: root.width * 0.8
        height: root.height - 2 * 0.0875 * root.width

        Text {
            id: valueText
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            height: barBackground.y - 0.1 * container.height
            text: root.text
            color: "white"
            font.family: root.fontFamily
            font.pixelSize: root.fontPixelSize
            fontSizeMode: root.autoFontSize ? Text.Fit : Text.FixedSize
            lineHeight: 0.8
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }

        Item {
            id: barBackground
            objectName: "barBackground"
            x: root.radiusThird
            width: container.width - root.radiusThird
            height: 12 * root.heightScalingFactor
            y: container.height - height - (root.positionOverride ? root.valueBottomMargin : root.radiusThird)
            clip: true

            Rectangle {
                width: parent.width
                height: parent.height * 2
                y: -parent.height
                radius: 0.04 * container.width
                color: "black"
            }

            Item {
                objectName: "valueBar"
                width: Math.max(0, Math.min(1, root.fraction)) * barBackground.width
                height: parent.height
                clip: true

                Rectangle {
                    width: parent.width
                    height: parent.height
                    color: "#a5a5a5"
                }
                Rectangle {
                    x: 0.02 * barBackground.width
                    y: 0.02 * barBackground.width
                    width: Math.max(0, parent.width - x)
                    height: Math.max(0, parent.height - y)
                    color: root.pressed ? "yellow" : "white"
                }
            }
        }
    }

    MouseArea {
        id: area
        anchors.fill: parent
        property real pressX: 0
        property real pressY: 0
        property real previousX: 0
        property real previousY: 0
        property real running: 0
        property bool changing: false

        onPressed: (mouse) => {
            pressX = previousX = mouse.x
            pressY = previousY = mouse.y
            running = root.fraction
            changing = false
        }
        onPositionChanged: (mouse) => {
            if (!changing && (Math.abs(mouse.x - pressX) > root.deltaThreshold
                              || Math.abs(mouse.y - pressY) > root.deltaThreshold))
                changing = true
            const dx = mouse.x - previousX
            const dy = mouse.y - previousY
            previousX = mouse.x
            previousY = mouse.y
            if (!changing || !(Math.abs(dx) > Math.abs(dy) / 2))
                return
            const centre = container.y + container.height / 2
            const a = Math.abs(mouse.y - centre)
            const f = a <= container.height / 2 ? 1 : 1 / Math.pow(2, a / (2 * container.height))
            running = Math.min(1, Math.max(0, running + dx * f / (root.width * 4)))
            const value = root.valueMin + (root.valueMax - root.valueMin) * running
            root.valueWillChange(value)
            if (root.driver)
                root.driver.value = value
            root.valueChanged(value)
        }
        onReleased: {
            if (!changing)
                root.buttonClicked()
            changing = false
        }
    }
}
