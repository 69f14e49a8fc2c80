import QtQuick
import "qrc:/"

// The scene of bench_picker: one picker over a list of a chosen length, flicked on and
// on, a frame at a time.
Item {
    id: root
    width: 240
    height: 324

    readonly property real widthScalingFactor: 1
    readonly property real heightScalingFactor: 1
    readonly property real cornerRadius: 4
    property int direction: 1

    QtObject {
        id: menu
        property ListModel items: ListModel {}
        property int currentIndex: 0
    }

    function fill(count) {
        menu.items.clear()
        for (let i = 0; i < count; ++i)
            menu.items.append({ buttonText: "Entry " + i })
        menu.currentIndex = -1
        menu.currentIndex = 0
        direction = 1
    }

    // One frame: a new flick towards the far end whenever the last one has ended.
    function step(dt) {
        if (!picker.moving) {
            if (menu.currentIndex >= picker.count - 1)
                direction = -1
            else if (menu.currentIndex <= 0)
                direction = 1
            picker.velocity = 24 * direction
            picker.startPhysics()
        }
        picker.advance(dt)
    }

    PickerList {
        id: picker
        objectName: "picker"
        anchors.fill: parent
        menuModel: menu
        manualTicks: true
        itemHeight: 32
    }
}
