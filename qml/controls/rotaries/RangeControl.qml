import QtQuick
import GuiSettingsSingleton 1.0

// The range bar of most numeric parameters: its value as text over a bar that fills with
// the value from valueMin to valueMax. After a short hold (at once on the desktop) a
// horizontal drag changes the value, four widths sweeping the range; a finger that
// leaves the control vertically slows the change. With ccDriver set the bar shows and
// writes that float driver, and driver is ignored.
Rectangle {
    id: root

    property string text: ""
    property color textColour: "white"
    property string fontFamily: GuiSettings.fontSettings.normalFamily
    property int fontPixelSize: 10
    property real heightScalingFactor: 1.0
    property var driver: defaultDriver
    property var ccDriver: null
    property real valueMin: 0
    property real valueMax: 1.0
    property real margins: 0
    property real stepSize: 0
    property bool sendZeroOnMin: false
    property bool hideValue: false
    property bool displayRangeLine: true
    property bool autoTextSizeEnable: false
    property int autoTextSizeMax: fontPixelSize
    property real rangeBarHeight: Math.round(12 * heightScalingFactor)
    property color rangeBarColor: "white"
    property bool active: false
    property int holdInterval: 100

    signal mouseFocus(bool hasFocus)
    signal valueFromInteraction(real interactionValue)

    readonly property QtObject source: driver ? driver : defaultDriver
    readonly property real driverValue: source && source.value !== undefined ? Number(source.value) : 0
    readonly property real ccValue: ccDriver ? ccDriver.floatValue : 0
    readonly property real shownFraction: ccDriver ? Math.min(ccValue, 1)
        : valueMax !== valueMin ? Math.min((driverValue - valueMin) / (valueMax - valueMin), 1) : 0
    readonly property int inset: Math.round(radius / 3) + margins

    color: "black"
    border.color: "white"
    border.width: 1

    QtObject {
        id: defaultDriver
        property var value: 0
        function min() { return 0 }
        function max() { return 100 }
    }

    TextMetrics {
        id: largeText
        text: root.text
        font.family: root.fontFamily
        font.pixelSize: root.autoTextSizeMax
    }

    Text {
        id: label
        objectName: "valueText"
        visible: !root.hideValue
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: root.displayRangeLine ? rangeLine.y : root.height
        text: root.text
        color: root.textColour
        font.family: root.fontFamily
        font.pixelSize: root.autoTextSizeEnable && largeText.width <= width && largeText.height <= height
                        ? root.autoTextSizeMax : root.fontPixelSize
        lineHeight: 0.8
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    Rectangle {
        id: rangeLine
        objectName: "rangeLine"
        visible: root.displayRangeLine
        x: 0
        width: root.width
        height: root.border.width
        y: bar.y - height
        color: root.border.color
    }

    Item {
        id: bar
        objectName: "rangeBar"
        visible: !root.hideValue
        x: root.inset
        y: root.height - root.inset - height
        height: root.rangeBarHeight
        width: Math.max(0, root.shownFraction) * (root.width - 2 * root.inset)
        clip: true

        // Rounded at the bottom, square at the top.
        Rectangle {
            width: parent.width
            height: parent.height * 2
            y: -parent.height
            radius: root.radius * 2
            color: root.active ? "yellow" : root.rangeBarColor
        }
    }

    Rectangle {
        objectName: "activeGlow"
        visible: root.active
        anchors.fill: parent
        radius: root.radius
        color: Qt.rgba(1, 1, 0, 0.25)
    }

    MouseArea {
        id: area
        anchors.fill: parent
        preventStealing: root.active
        property real previousX: 0
        property real previousY: 0
        property real running: 0
        property bool waiting: false

        function start() {
            waiting = false
            running = root.ccDriver ? root.ccDriver.floatValue
                    : root.valueMax !== root.valueMin ? (root.driverValue - root.valueMin) / (root.valueMax - root.valueMin) : 0
            root.mouseFocus(true)
            root.active = true
        }

        Timer {
            id: holdTimer
            interval: root.holdInterval
            onTriggered: area.start()
        }

        onPressed: (mouse) => {
            previousX = mouse.x
            previousY = mouse.y
            if (GuiSettings.desktopMode) {
                start()
            } else {
                waiting = true
                holdTimer.restart()
            }
        }
        onPositionChanged: (mouse) => {
            if (!root.active)
                return
            const a = Math.abs(mouse.y - root.height / 2)
            const dy = mouse.y - previousY
            const dx = mouse.x - previousX
            previousX = mouse.x
            previousY = mouse.y
            if (!(Math.abs(dx) > Math.abs(dy) / 2))
                return
            const f = a <= root.height / 2 ? 1 : 1 / Math.pow(2, a / (2 * root.height))
            const before = running
            running = Math.min(1, Math.max(0, running + dx * f / (root.width * 4)))
            if (root.ccDriver) {
                root.ccDriver.floatValue = running
                return
            }
            let value = root.sendZeroOnMin && before === 0 && running === 0
                      ? 0 : root.valueMin + (root.valueMax - root.valueMin) * running
            const unrounded = value
            if (root.stepSize > 0)
                value = Math.floor(value / root.stepSize) * root.stepSize
            if (root.driver)
                root.driver.value = value
            root.valueFromInteraction(unrounded)
        }
        function finish() {
            holdTimer.stop()
            waiting = false
            if (root.active) {
                root.mouseFocus(false)
                root.active = false
            }
        }
        onReleased: finish()
        onCanceled: finish()
    }
}
