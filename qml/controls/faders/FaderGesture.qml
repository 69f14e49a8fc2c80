import QtQuick
import QtQuick.Window

// The touch handling every fader shares: one touch point (a mouse acts as one) drives
// a float driver through the gesture states
//   faderInactiveState -> checkDoubleClick -> waitingForThresholdState -> faderActiveState
// with click, double click and press-and-hold detection, a vertical threshold before the
// fader moves, and fine control: the further the finger is sideways from its press
// point, the slower the knob follows (each faderInteractionFallOff of sideways distance
// halves the speed).
Item {
    id: root

    property var driver: null
    property Item knob: null
    property real knobOffset: 0
    property bool faderActiveFlag: false
    property real faderXYThresholdRatio: 0.0
    property real faderInteractionFallOff: 8 / windowWidth()
    property real faderYThreshold: 10
    property real minFaderYPosition: 0
    property real maxFaderYPosition: height - (knob ? knob.height : 0)
    property int pressAndHoldInterval: 250
    property int singleClickInterval: 250
    property int doubleClickInterval: 250
    property bool disableSwipes: true
    readonly property real scalingFactor: touch.factor
    readonly property string gestureState: touch.gestureState
    readonly property bool pressed: touch.down

    signal doubleClicked()
    signal pressWithNoDoubleClick()
    signal singleClick()
    signal deactivate()
    signal faderMoved()
    signal rightClicked()

    function windowWidth() {
        if (typeof mainWindow !== "undefined" && mainWindow && mainWindow.width > 0)
            return mainWindow.width
        return root.Window.width > 0 ? root.Window.width : 2048
    }

    // What the touch point keeps between events.
    QtObject {
        id: touch
        property string gestureState: "faderInactiveState"
        property bool down: false
        property bool passUpdates: false
        property real initialX: 0
        property real initialY: 0
        property real initialKnobPosition: 0
        property real accumulated: 0
        property double firstPressTime: 0
        property int pressCount: 0
        property real factor: 1
        property real x: 0
        property real y: 0
    }

    function takeInitialPress() {
        touch.initialX = touch.x
        touch.initialY = touch.y
        touch.initialKnobPosition = (knob ? knob.y : 0) + knobOffset
        touch.accumulated = 0
        touch.factor = 1
    }

    function enterState(name) {
        // Exit actions of the state left.
        if (touch.gestureState === "faderInactiveState")
            singleClickTimer.stop()
        else if (touch.gestureState === "waitingForThresholdState")
            holdTimer.stop()
        touch.gestureState = name
        if (name === "faderInactiveState") {
            if (touch.pressCount === 1)
                singleClickTimer.restart()
            root.faderActiveFlag = false
            touch.passUpdates = false
        } else if (name === "checkDoubleClick") {
            touch.pressCount += 1
            const now = Date.now()
            if (touch.pressCount >= 2 && now - touch.firstPressTime < root.doubleClickInterval) {
                touch.pressCount = 0
                root.doubleClicked()
                enterState("faderInactiveState")
            } else {
                touch.firstPressTime = now
                touch.pressCount = 1
                root.pressWithNoDoubleClick()
                enterState("waitingForThresholdState")
            }
        } else if (name === "waitingForThresholdState") {
            takeInitialPress()
            holdTimer.restart()
            touch.passUpdates = true
        } else if (name === "faderActiveState") {
            takeInitialPress()
            root.faderActiveFlag = true
            touch.pressCount = 0
        }
    }

    function release() {
        touch.down = false
        if (touch.gestureState === "waitingForThresholdState" || touch.gestureState === "faderActiveState")
            enterState("faderInactiveState")
    }

    function move() {
        if (touch.gestureState === "faderInactiveState") {
            enterState("checkDoubleClick")
            return
        }
        if (!touch.passUpdates)
            return
        root.faderMoved()
        let dy = touch.y - touch.initialY
        const dx = touch.x - touch.initialX
        const f = 1 / Math.pow(2, Math.abs(dx) * root.faderInteractionFallOff)
        touch.factor = f
        if (touch.gestureState === "waitingForThresholdState") {
            if (Math.abs(dy) >= root.faderYThreshold && Math.abs(dy) > root.faderXYThresholdRatio * Math.abs(dx))
                enterState("faderActiveState")
        } else if (touch.gestureState === "faderActiveState" && Math.abs(dy) >= 1) {
            if (touch.accumulated === 0)
                dy = Math.max(-1, Math.min(1, dy))
            touch.initialY = touch.y
            touch.accumulated += dy * f
            const top = root.minFaderYPosition
            const bottom = root.maxFaderYPosition
            const position = Math.max(top, Math.min(bottom, touch.initialKnobPosition + touch.accumulated))
            if (root.driver && bottom > top)
                root.driver.floatValue = (bottom - position) / (bottom - top)
        }
    }

    // Ends an interaction under way (what deactivate() does, without the signal).
    function endInteraction() {
        if (touch.gestureState === "waitingForThresholdState" || touch.gestureState === "faderActiveState")
            enterState("faderInactiveState")
    }

    onDeactivate: endInteraction()

    Timer {
        id: singleClickTimer
        interval: root.singleClickInterval
        onTriggered: root.singleClick()
    }

    Timer {
        id: holdTimer
        interval: root.pressAndHoldInterval
        onTriggered: {
            if (touch.gestureState === "waitingForThresholdState")
                root.enterState("faderActiveState")
        }
    }

    // The right button, which the touch area leaves alone.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.RightButton
        onReleased: (mouse) => {
            if (containsMouse)
                root.rightClicked()
        }
    }

    // One pixel wider in content than the view: a sideways swipe that starts on an idle
    // fader ends here (the touch is cancelled) instead of paging an enclosing view.
    Flickable {
        id: swipeGuard
        anchors.fill: parent
        contentWidth: width + 1
        contentHeight: height
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        interactive: !root.faderActiveFlag && root.disableSwipes
        onMovementEnded: contentX = 0

        MultiPointTouchArea {
            id: area
            objectName: "faderTouchArea"
            width: swipeGuard.width
            height: swipeGuard.height
            maximumTouchPoints: 1
            mouseEnabled: true
            enabled: root.enabled

            function track(points) {
                if (points.length === 0)
                    return false
                touch.x = points[0].sceneX
                touch.y = points[0].sceneY
                return true
            }

            onPressed: (points) => {
                if (!track(points))
                    return
                touch.down = true
                root.move()
            }
            onUpdated: (points) => {
                if (track(points))
                    root.move()
            }
            onReleased: (points) => {
                track(points)
                root.release()
            }
            onCanceled: (points) => {
                touch.down = false
                touch.pressCount = 0
                root.deactivate()
            }
        }
    }
}
