import QtQuick
import GuiSettingsSingleton 1.0

// A drum-style picker: the entries of a menu model scroll under a fixed selection band
// in the middle, by dragging with momentum, by a click on an entry or by the wheel, and
// settle on whole entries with a spring. Only about as many text items exist as fit in
// the picker's height.
//
// The motion runs on a 25 ms tick. A test may drive it itself: with manualTicks the
// timer stays off and advance(dt) runs one tick; timeSource (a function giving seconds)
// replaces the clock that times flicks and ticks.
Rectangle {
    id: picker

    property var menuModel: null
    readonly property var model: activeModel.items ? activeModel.items : null
    readonly property int currentIndex: typeof activeModel.currentIndex === "number" ? activeModel.currentIndex : -1
    readonly property int count: model && typeof model.count === "number" ? model.count : 0

    property real offset: 0
    property real targetOffset: 0
    property real velocity: 0
    property real falloff: 1
    property bool isFlicking: false

    readonly property int tickInterval: 25
    property real maximumVelocity: 256
    property real fuzz: 0.5
    property real velocityFuzz: 0.5
    property real clickSmoothSpeed: 10
    property real falloffTimeout: 1
    property real minimumFlickVelocity: 0.5
    property real flickTimeout: 0.15
    property real flickTolerance: 10
    property real dragTolerance: 5
    property real moveSpeed: 0.15
    property bool nonLinearFalloff: true
    property bool increaseVelocity: true
    property real itemHeight: 32

    property int fontPixelSize: GuiSettings.fontSettings.normalPixelSize
    property font font: Qt.font({ family: GuiSettings.fontSettings.normalFamily })
    property color selectionColor: common ? common.pickerListSelectedTextColor : "white"
    property color transitionColorNear: common ? common.pickerListNearTextColor : "grey"
    property color transitionColorFar: common ? common.pickerListFarTextColor : "#222222"

    readonly property alias scrollArea: mouseArea
    readonly property bool isHovering: mouseArea.containsMouse && !mouseArea.pressed
    readonly property bool moving: motion.active

    property bool manualTicks: false
    property var timeSource: null

    signal picked(int index)
    signal clicked(int index)

    // The theme's common section, or null outside a window that provides a theme.
    readonly property var common: typeof theme !== "undefined" && theme && theme.common ? theme.common : null

    color: common ? common.pickerListColor : "black"
    border.width: common ? common.pickerListBorderWidth : 2
    border.color: common ? common.pickerListBorderColor : "#AAAAAA"
    radius: common ? common.pickerListRadius : 0

    // Counts changes of the list's rows, so that the texts follow a model whose entries
    // are not objects with change signals of their own.
    property int modelRevision: 0
    Connections {
        target: picker.model
        ignoreUnknownSignals: true
        function onDataChanged() { picker.modelRevision++ }
        function onRowsInserted() { picker.modelRevision++ }
        function onRowsRemoved() { picker.modelRevision++ }
        function onRowsMoved() { picker.modelRevision++ }
        function onModelReset() { picker.modelRevision++ }
        function onLayoutChanged() { picker.modelRevision++ }
    }

    readonly property QtObject defaultMenuModel: QtObject {
        property ListModel items: ListModel {}
        property int currentIndex: 0
    }
    readonly property var activeModel: menuModel ? menuModel : defaultMenuModel

    function now() {
        return timeSource ? timeSource() : Date.now() / 1000
    }

    function incrementIndex() {
        if (!menuModel) {
            console.warn("PickerList - incrementIndex called with no menuModel")
            return
        }
        if (currentIndex < count - 1)
            menuModel.currentIndex = currentIndex + 1
    }

    function decrementIndex() {
        if (!menuModel) {
            console.warn("PickerList - decrementIndex called with no menuModel")
            return
        }
        if (currentIndex > 0)
            menuModel.currentIndex = currentIndex - 1
    }

    function textAt(entry) {
        if (!model || entry < 0 || entry >= count || typeof model.get !== "function")
            return ""
        const item = model.get(entry)
        return item && item.buttonText !== undefined && item.buttonText !== null ? String(item.buttonText) : ""
    }

    function pickEntry(entry) {
        if (entry < 0 || entry >= count)
            return
        if (entry !== currentIndex) {
            if (menuModel)
                menuModel.currentIndex = entry
            picked(entry)
        }
        if (motion.lastReleaseWasClick && !motion.clickReported) {
            motion.clickReported = true
            clicked(entry)
        }
    }

    function forceOffsetToBounds() {
        if (count === 0) {
            offset = 0
            return
        }
        if (Math.floor(offset) < 0) {
            pickEntry(0)
            offset = 0
        } else if (Math.ceil(offset) > count - 1) {
            pickEntry(count - 1)
            offset = count - 1
        }
    }

    function limitVelocity() {
        velocity = Math.max(-maximumVelocity, Math.min(maximumVelocity, velocity))
    }

    function startPhysics(firstDelay) {
        limitVelocity()
        motion.lastTick = now()
        motion.startVelocity = velocity
        falloff = 1
        motion.active = true
        tickTimer.interval = firstDelay !== undefined ? firstDelay * 1000 : tickInterval
        if (!manualTicks)
            tickTimer.restart()
    }

    function stopPhysics() {
        tickTimer.stop()
        motion.active = false
        velocity = 0
    }

    // One tick of the motion, dt seconds after the previous one.
    function advance(dt) {
        if (!motion.active)
            return
        motion.lastTick += dt
        if (count === 0) {
            offset = 0
            stopPhysics()
            return
        }
        if (motion.lastReleaseWasClick) {
            offset += (targetOffset - offset) * Math.min(1, dt * clickSmoothSpeed)
            if (Math.abs(targetOffset - offset) < fuzz)
                springStep()
        } else {
            flickStep(dt)
            springStep()
        }
    }

    function flickStep(dt) {
        limitVelocity()
        if (Math.abs(velocity) < fuzz)
            return
        if ((Math.ceil(offset) >= count + 1 && velocity > 0) || (Math.floor(offset) <= -1 && velocity < 0)) {
            velocity = 0
            falloff = 0
        }
        offset += velocity * dt
        if (nonLinearFalloff) {
            velocity -= velocity * Math.min(1, 2 * dt)
        } else {
            falloff = Math.max(0, falloff - dt * falloffTimeout)
            velocity = motion.startVelocity * falloff
        }
    }

    function springStep() {
        const nearest = Math.round(offset)
        const slow = Math.abs(velocity) < velocityFuzz
        if (Math.ceil(offset) >= count) {
            offset -= Math.min(0.3, offset - (count - 1))
            pickEntry(count - 1)
        } else if (Math.floor(offset) < 0) {
            offset += Math.min(0.3, -offset)
            pickEntry(0)
        } else if (offset > nearest && slow) {
            offset -= Math.min(0.2, offset - nearest)
        } else if (offset < nearest && slow) {
            offset += Math.min(0.2, nearest - offset)
        } else if (offset === nearest) {
            pickEntry(nearest)
            stopPhysics()
        }
        if (Math.abs(velocity) < velocityFuzz) {
            isFlicking = false
            pickEntry(Math.round(offset))
        }
    }

    // A new current entry ends any motion, a flick included, so that the next tap
    // counts as a click again.
    onCurrentIndexChanged: {
        stopPhysics()
        isFlicking = false
        offset = currentIndex
    }
    Component.onCompleted: offset = currentIndex

    QtObject {
        id: motion
        property bool active: false
        property real lastTick: 0
        property real startVelocity: 0
        property bool lastReleaseWasClick: false
        property bool clickReported: false
        property bool dragging: false
        property real lastY: 0
        property real initialY: 0
        property real lastMove: 0
        property real markTime: 0
    }

    Timer {
        id: tickTimer
        interval: picker.tickInterval
        repeat: true
        running: false
        onTriggered: {
            interval = picker.tickInterval
            picker.advance(picker.now() - motion.lastTick)
        }
    }

    Item {
        id: area
        objectName: "pickerArea"
        anchors.fill: parent
        anchors.margins: picker.border.width
        clip: true

        readonly property real h: picker.itemHeight
        readonly property int slots: Math.max(0, Math.ceil(height / h) + 2)
        readonly property int first: Math.floor(Math.max(0, picker.offset - slots / 2))
        readonly property int last: Math.min(first + slots, picker.count) - 1

        Repeater {
            model: area.slots
            delegate: Text {
                readonly property int entry: area.first + index
                readonly property real centreY: y + height / 2
                readonly property real t: Math.min(1, Math.abs(2 / area.height * (centreY - area.height / 2)))
                visible: entry <= area.last
                x: 0
                y: area.height / 2 - area.h / 2 + area.h * (entry - picker.offset)
                width: area.width
                height: area.h
                text: picker && picker.modelRevision >= 0 && visible ? picker.textAt(entry) : ""
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font.family: picker.font.family
                font.bold: picker.font.bold
                font.pixelSize: picker.fontPixelSize
                fontSizeMode: typeof theme !== "undefined" && theme ? theme.fontSizeMode : Text.FixedSize
                minimumPixelSize: 6
                color: entry === Math.round(picker.offset)
                       ? picker.selectionColor
                       : Qt.rgba(picker.transitionColorNear.r + (picker.transitionColorFar.r - picker.transitionColorNear.r) * t,
                                 picker.transitionColorNear.g + (picker.transitionColorFar.g - picker.transitionColorNear.g) * t,
                                 picker.transitionColorNear.b + (picker.transitionColorFar.b - picker.transitionColorNear.b) * t,
                                 1)
            }
        }

        Rectangle {
            objectName: "selectionBand"
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            height: area.h
            color: picker.common ? picker.common.pickerListSelectionColor : "transparent"
            border.color: picker.common ? picker.common.pickerListSelectionBorderColor : "#AAAAAA"
            border.width: 1
            visible: picker.enabled
        }

        MouseArea {
            id: mouseArea
            anchors.fill: parent
            hoverEnabled: true

            onPressed: (mouse) => {
                motion.lastY = mouse.y
                motion.initialY = mouse.y
                motion.lastMove = 0
                motion.dragging = false
                motion.lastReleaseWasClick = false
                motion.markTime = picker.now()
                picker.stopPhysics()
            }

            onPositionChanged: (mouse) => {
                if (!pressed)
                    return
                let d = mouse.y - motion.lastY
                if (d * motion.lastMove < 0) {
                    motion.initialY = mouse.y
                    motion.markTime = picker.now()
                }
                let speed = 1 / area.h
                const upper = Math.ceil(picker.offset)
                const lower = Math.floor(picker.offset)
                if (Math.abs(mouse.y - motion.initialY) > picker.dragTolerance)
                    motion.dragging = true
                if (motion.dragging) {
                    if (upper >= picker.count)
                        speed *= 1 / ((upper + 1 - picker.count) * 2)
                    else if (lower < 0)
                        speed *= 1 / (-lower * 2)
                    const limit = (area.height / 2) / area.h
                    if ((upper >= picker.count + limit && d < 0) || (lower < -limit && d > 0))
                        d = 0
                    picker.offset -= d * speed
                }
                motion.lastY = mouse.y
                motion.lastMove = d
            }

            onReleased: (mouse) => {
                const travel = mouse.y - motion.initialY
                if (motion.dragging) {
                    picker.isFlicking = false
                    if (picker.now() - motion.markTime < picker.flickTimeout
                            && Math.abs(travel) > picker.flickTolerance) {
                        picker.isFlicking = true
                        picker.velocity = -Math.sign(travel)
                                * Math.min(Math.abs(travel) * picker.moveSpeed, picker.maximumVelocity)
                    }
                } else {
                    picker.velocity = 0
                    if (!picker.isFlicking) {
                        motion.lastReleaseWasClick = true
                        motion.clickReported = false
                        const target = Math.round(picker.offset + (mouse.y - area.height / 2) / area.h)
                        picker.targetOffset = Math.max(0, Math.min(picker.count - 1, target))
                    }
                    picker.isFlicking = false
                }
                motion.dragging = false
                picker.startPhysics()
            }

            onWheel: (wheel) => {
                motion.lastReleaseWasClick = false
                picker.isFlicking = false
                const d = wheel.angleDelta.y / 120
                const speed = Math.abs(d) < 0.95 ? Math.max(0.5, 0.01 * picker.count) : 1
                picker.offset -= d * speed
                picker.forceOffsetToBounds()
                picker.startPhysics(0.1)
            }
        }
    }
}
