import QtQuick

// A stepped knob drawn from pictures, bound to a value driver with positionCount
// positions (or the rows of valueModel): a drag turns it, four widths sweeping all
// positions, with a little hysteresis so that it does not flicker between two.
Item {
    id: root

    property real startAngle: -45
    property real rotationRange: 270
    property real markerImageAngle: 90
    property var driver: defaultDriver
    property url baseImageUrl: ""
    property url baseImageHighlightUrl: ""
    property url dialImageUrl: ""
    property int positionCount: 2
    property int positionIndex: 0
    property var valueModel: null
    property bool enableXGesture: true
    property bool enableYGesture: true
    property bool reverseXGesture: false
    property bool reverseYGesture: false
    property bool rotateBaseImageHighlighted: false
    property bool active: false

    readonly property QtObject source: driver ? driver : defaultDriver
    readonly property var driverValue: source ? source.value : 0
    readonly property int shownPosition: positionFor(driverValue)
    readonly property real angle: visible && positionCount > 1
                                  ? shownPosition / (positionCount - 1) * rotationRange + startAngle - markerImageAngle : 0

    function modelCount() {
        if (!valueModel)
            return 0
        return valueModel.count !== undefined ? valueModel.count : valueModel.length
    }
    function modelValue(row) {
        return valueModel.get !== undefined ? valueModel.get(row).value : valueModel[row].value
    }
    // The position of a driver value: the value itself, or the last row of valueModel
    // whose value does not exceed it.
    function positionFor(value) {
        const count = modelCount()
        if (count === 0)
            return Number(value)
        for (let row = count - 1; row >= 0; --row)
            if (modelValue(row) <= value)
                return row
        return 0
    }

    QtObject {
        id: defaultDriver
        property var value: 0
    }

    Image {
        anchors.fill: parent
        fillMode: Image.PreserveAspectFit
        asynchronous: true
        source: root.active && root.baseImageHighlightUrl != "" ? root.baseImageHighlightUrl : root.baseImageUrl
        rotation: root.rotateBaseImageHighlighted && root.active ? root.angle : 0
    }

    Image {
        objectName: "dial"
        anchors.fill: parent
        fillMode: Image.PreserveAspectFit
        asynchronous: true
        source: root.dialImageUrl
        rotation: root.angle
    }

    MouseArea {
        anchors.fill: parent
        property real previousX: 0
        property real previousY: 0
        property real running: 0
        property real hysteresis: 0
        property int startPosition: 0
        property int lastWritten: 0

        onPressed: (mouse) => {
            previousX = mouse.x
            previousY = mouse.y
            startPosition = root.shownPosition
            running = root.positionCount > 1 ? startPosition / (root.positionCount - 1) : 0
            hysteresis = 0
            root.active = true
        }
        onPositionChanged: (mouse) => {
            if (!root.active)
                return
            let dx = root.enableXGesture ? mouse.x - previousX : 0
            if (root.reverseXGesture)
                dx = -dx
            let dy = root.enableYGesture ? previousY - mouse.y : 0
            if (root.reverseYGesture)
                dy = -dy
            previousX = mouse.x
            previousY = mouse.y
            const d = Math.abs(dx) > Math.abs(dy) ? dx : dy
            running = Math.min(1, Math.max(0, running + d / (root.width * 4)))
            const r = Math.round(Math.min(1, Math.max(0, running + hysteresis)) * (root.positionCount - 1))
            if (r === lastWritten)
                return
            hysteresis = (r < startPosition ? -1 : 1) / (root.positionCount * 10)
            lastWritten = r
            if (!root.driver)
                return
            if (root.modelCount() > 0)
                root.driver.value = r < root.modelCount() ? root.modelValue(r) : 0
            else
                root.driver.value = r
        }
        onReleased: root.active = false
        onCanceled: root.active = false
    }
}
