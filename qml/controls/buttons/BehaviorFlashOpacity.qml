import QtQuick

// Placed inside an item, flashes that item's opacity along |sin| for flashDuration
// (for ever with flashForever) once startFlashSequence() is called; with speed 1 the
// opacity rises from 0 to 1 and falls back once a second.
Item {
    id: root

    property int flashDuration: 1000
    property int flashUpdateInterval: 30
    property bool flashForever: false
    property real speed: 1
    property real deltaStartValue: 0
    property bool deltaFreeze: false
    property real deltaFreezeValue: 0
    readonly property real delta: prv.delta

    signal started()
    signal update()
    signal finished()

    function startFlashSequence() {
        prv.delta = deltaStartValue
        if (parent)
            parent.opacity = Math.sin(deltaStartValue)
        endTimer.restart()
        updateTimer.restart()
        started()
    }

    QtObject {
        id: prv
        property real delta: 0
    }

    Timer {
        id: updateTimer
        interval: root.flashUpdateInterval
        repeat: true
        onTriggered: {
            if (!(root.deltaFreeze && prv.delta > root.deltaFreezeValue))
                prv.delta += root.flashUpdateInterval / 1000 * root.speed * Math.PI
            if (root.visible) {
                if (root.parent)
                    root.parent.opacity = Math.abs(Math.sin(prv.delta))
                root.update()
            }
        }
    }

    Timer {
        id: endTimer
        interval: root.flashDuration
        repeat: root.flashForever
        onTriggered: {
            if (root.flashForever)
                return
            updateTimer.stop()
            root.finished()
        }
    }
}
