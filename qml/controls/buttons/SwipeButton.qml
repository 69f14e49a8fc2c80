import QtQuick

// A button the user drags up or down. On release after a drag its displacement since
// the press gives swipeUpSignal() (more than yTheshold up), swipeDownSignal() (more
// than yTheshold down) or swipeNoneSignal(); the page puts it back in place. With
// seperateClickRegions (the desktop) a click without a drag reports the third of the
// button under the pointer instead.
Rectangle {
    id: root

    readonly property int constDefaultRegion: 0
    readonly property int constTopRegion: 1
    readonly property int constMiddleRegion: 2
    readonly property int constBottomRegion: 3

    property real yTheshold: 100
    property bool seperateClickRegions: false
    property color highlightColor: "white"
    property int hoverRegion: constDefaultRegion
    readonly property bool dragging: mouseArea.drag.active
    readonly property alias drag: mouseArea.drag
    readonly property bool pressed: mouseArea.pressed

    signal swipeUpSignal()
    signal swipeDownSignal()
    signal swipeNoneSignal()
    signal clickTopSignal()
    signal clickMiddleSignal()
    signal clickBottomSignal()

    function regionAt(localY) {
        if (localY < 0.333 * height)
            return constTopRegion
        if (localY >= 0.666 * height)
            return constBottomRegion
        return constMiddleRegion
    }

    color: "transparent"
    border.color: dragging || (seperateClickRegions && mouseArea.containsMouse && !mouseArea.pressed)
                  ? highlightColor : "white"
    border.width: 1
    gradient: Gradient {
        GradientStop { position: 0.0; color: Qt.rgba(1, 1, 1, 0.25) }
        GradientStop { position: 1.0; color: Qt.rgba(1, 1, 1, 0.01) }
    }

    PressHighlight {
        radius: root.radius
        visible: mouseArea.pressed
    }

    MouseArea {
        id: mouseArea
        objectName: "mouseArea"
        readonly property real reach: root.seperateClickRegions ? 0 : root.width / 2
        property real yAtPress: 0
        property bool wasDragged: false

        anchors.fill: parent
        anchors.margins: -reach
        hoverEnabled: root.seperateClickRegions
        drag.target: root
        drag.axis: Drag.YAxis
        drag.smoothed: false

        function regionUnder(mouse) {
            return root.regionAt(mouse.y - reach)
        }

        onPressed: (mouse) => {
            yAtPress = root.y
            wasDragged = false
        }
        onEntered: root.hoverRegion = root.constDefaultRegion
        onExited: root.hoverRegion = root.constDefaultRegion
        onPositionChanged: (mouse) => {
            if (drag.active)
                wasDragged = true
            if (root.seperateClickRegions && !pressed)
                root.hoverRegion = regionUnder(mouse)
        }
        onReleased: (mouse) => {
            const region = regionUnder(mouse)
            root.hoverRegion = root.constDefaultRegion
            if (wasDragged) {
                const d = root.y - yAtPress
                if (d < -root.yTheshold)
                    root.swipeUpSignal()
                else if (d > root.yTheshold)
                    root.swipeDownSignal()
                else
                    root.swipeNoneSignal()
            } else if (root.seperateClickRegions && containsMouse) {
                if (region === root.constTopRegion)
                    root.clickTopSignal()
                else if (region === root.constMiddleRegion)
                    root.clickMiddleSignal()
                else
                    root.clickBottomSignal()
            }
            wasDragged = false
        }
    }
}
