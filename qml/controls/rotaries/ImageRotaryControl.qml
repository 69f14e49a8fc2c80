import QtQuick

// A knob drawn from pictures, bound to a float driver: a drag in any direction turns it,
// the larger of the horizontal and the vertical movement counting (right and up turn it
// up); dampingFactor widths of drag sweep the whole range.
Item {
    id: root

    property real startAngle: -45
    property real rotationRange: 270
    property real markerImageAngle: 90
    property real step: 1.0
    property real dampingFactor: 4
    property var driver: defaultDriver
    property url baseImageUrl: ""
    property url baseImageHighlightUrl: ""
    property url dialImageUrl: ""
    property url dialImageHighlightUrl: dialImageUrl
    property alias baseImage: base
    property bool active: false
    property bool disableSwipes: false

    readonly property QtObject source: driver ? driver : defaultDriver
    readonly property real floatValue: source ? source.floatValue : 0
    readonly property real angle: visible ? floatValue * rotationRange + startAngle - markerImageAngle : 0

    // Every value passes here before it is written; a page may override it.
    function validate(value) {
        return value
    }

    // The running value as written: quantised to `step` steps when step is above 1.
    function quantise(v) {
        if (step <= 1)
            return v
        const stepWidth = 1000 / step
        return Math.round(v * 1000 / stepWidth) * stepWidth / 1000
    }

    implicitWidth: 20
    implicitHeight: 20

    QtObject {
        id: defaultDriver
        property real floatValue: 0
    }

    Image {
        id: base
        anchors.fill: parent
        fillMode: Image.PreserveAspectFit
        asynchronous: true
        source: root.active && root.baseImageHighlightUrl != "" ? root.baseImageHighlightUrl : root.baseImageUrl
    }

    Image {
        objectName: "dial"
        anchors.fill: parent
        fillMode: Image.PreserveAspectFit
        asynchronous: true
        source: root.active ? root.dialImageHighlightUrl : root.dialImageUrl
        rotation: root.angle
    }

    MouseArea {
        id: area
        anchors.fill: parent
        preventStealing: root.disableSwipes
        property real previousX: 0
        property real previousY: 0
        property real running: 0

        onPressed: (mouse) => {
            previousX = mouse.x
            previousY = mouse.y
            running = root.floatValue
            root.active = true
        }
        onPositionChanged: (mouse) => {
            if (!root.active)
                return
            const dx = mouse.x - previousX
            const dy = previousY - mouse.y
            const d = Math.abs(dx) > Math.abs(dy) ? dx : dy
            running = Math.min(1, Math.max(0, running + d / (root.width * root.dampingFactor)))
            if (root.driver)
                root.driver.floatValue = root.validate(root.quantise(running))
            previousX = mouse.x
            previousY = mouse.y
        }
        onReleased: root.active = false
        onCanceled: root.active = false
    }
}
