import QtQuick
import GuiSettingsSingleton 1.0

// The radial pan of the routing pages, bound to a value driver with min() and max():
// after a short hold (at once on the desktop) one control width of horizontal drag
// sweeps the range; each tenth of the window's height between the finger and its press
// point halves the speed.
Item {
    id: root

    property var driver: defaultDriver
    property string text: "Pan"
    property alias defaultDriver: fallbackDriver
    property real faderInteractionFallOff: 10 / windowHeight()
    readonly property QtObject source: driver ? driver : fallbackDriver
    readonly property real valueMin: source && source.min ? source.min() : 0
    readonly property real valueMax: source && source.max ? source.max() : 1
    readonly property real valueRange: valueMax - valueMin
    readonly property real centerValue: Math.floor(valueRange / 2)
    property real centerValueTolerance: 1
    readonly property real driverValue: source && source.value !== undefined ? Number(source.value) : 0
    property bool active: false
    property int holdInterval: 100

    signal mouseFocus(bool hasFocus)

    function windowHeight() {
        if (typeof mainWindow !== "undefined" && mainWindow && mainWindow.height > 0)
            return mainWindow.height
        return 1426
    }

    function isCentred(val) {
        return centerValue - centerValueTolerance <= val && val <= centerValue + centerValueTolerance
    }

    QtObject {
        id: fallbackDriver
        property var value: 0
        function min() { return 0 }
        function max() { return 1 }
    }

    Text {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: region.top
        text: root.text
        color: "white"
        font.family: GuiSettings.fontSettings.normalFamily
        font.pixelSize: GuiSettings.fontSettings ? GuiSettings.fontSettings.normalPixelSize : 12
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    Item {
        id: region
        width: root.width
        height: 0.6 * root.height
        anchors.bottom: parent.bottom

        RadialControlGizmo {
            id: gizmo
            width: region.width
            height: Math.min(region.width * 0.2734375, region.height)
            anchors.centerIn: parent
            dragActive: root.active
            angle: angleMin + (root.valueRange !== 0 ? (root.driverValue - root.valueMin) / root.valueRange : 0)
                   * (angleMax - angleMin)
            positionMarkerColor: !root.isCentred(root.driverValue) ? "orange" : root.active ? "black" : "white"
        }
    }

    MouseArea {
        id: area
        anchors.fill: parent
        preventStealing: root.active
        property real pressY: 0
        property real previousX: 0
        property real previousY: 0
        property real running: 0

        function start() {
            running = root.valueRange !== 0 ? (root.driverValue - root.valueMin) / root.valueRange : 0
            root.active = true
            root.mouseFocus(true)
        }

        Timer {
            id: holdTimer
            interval: root.holdInterval
            onTriggered: area.start()
        }

        onPressed: (mouse) => {
            pressY = previousY = mouse.y
            previousX = mouse.x
            if (GuiSettings.desktopMode)
                start()
            else
                holdTimer.restart()
        }
        onPositionChanged: (mouse) => {
            if (!root.active)
                return
            const dx = mouse.x - previousX
            const dy = previousY - mouse.y
            const distY = mouse.y - pressY
            previousX = mouse.x
            previousY = mouse.y
            if (!(Math.abs(dx) > Math.abs(dy)))
                return
            running = Math.min(1, Math.max(0, running + dx / Math.pow(2, Math.abs(distY) * root.faderInteractionFallOff)
                                                         / root.width))
            if (root.driver)
                root.driver.value = root.valueRange * running + root.valueMin
        }
        function finish() {
            holdTimer.stop()
            if (root.active) {
                root.active = false
                root.mouseFocus(false)
            }
        }
        onReleased: finish()
        onCanceled: finish()
    }
}
