import QtQuick

// Inverts flashValue every flashInterval while enabled; when disabled the value keeps
// what it last was.
Item {
    id: root

    property bool flashValue: false
    property int flashInterval: 1000

    Timer {
        interval: root.flashInterval
        repeat: true
        running: root.enabled
        onTriggered: root.flashValue = !root.flashValue
    }
}
