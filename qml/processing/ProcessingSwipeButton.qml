import QtQuick
import GuiSettingsSingleton 1.0
import ConnectionInterfaceSingleton 1.0

// The processing page's divider handle. It rests at one of three heights, "top",
// "middle" or "bottom"; a drag up or down beyond its own height moves it to the next
// rest, a drag that ends within the middle band returns it to "middle", and a shorter
// drag puts it back where it was. On the desktop a click on its top, middle or bottom
// third picks that rest directly. Every rest it reaches is published as the menu's bar
// position, and the whole interface is told that the GUI is resizing while it is dragged.
SwipeButton {
    id: button

    property real topPosition: 0
    property real middlePosition: 0
    property real bottomPosition: 0
    // Released within this distance of the middle, a drag returns to "middle".
    property real middleBand: 0
    // The page's smaller scaling factor, for the icon.
    property real iconScale: 1

    readonly property var menu: ConnectionInterface.menu

    // Moves to a rest even when it is the current one (after a drag the handle lies
    // where it was dropped until its state applies its position again).
    function goTo(rest) {
        state = "dummy"
        state = rest
    }

    highlightColor: "green"
    yTheshold: height
    seperateClickRegions: GuiSettings.desktopMode
    drag.minimumY: topPosition
    drag.maximumY: bottomPosition
    state: "middle"

    states: [
        State { name: "top"; PropertyChanges { target: button; y: button.topPosition } },
        State { name: "middle"; PropertyChanges { target: button; y: button.middlePosition } },
        State { name: "bottom"; PropertyChanges { target: button; y: button.bottomPosition } },
        // Leaves y where it is, so that the next state applies its position afresh.
        State { name: "dummy" }
    ]

    onStateChanged: {
        if (state !== "dummy" && menu)
            menu.barPosition = state
    }
    onDraggingChanged: ConnectionInterface.guiResizing = dragging
    Component.onCompleted: {
        if (menu)
            menu.barPosition = state
    }

    onSwipeUpSignal: goTo(y < middlePosition - middleBand ? "top" : "middle")
    onSwipeDownSignal: goTo(y > middlePosition + middleBand ? "bottom" : "middle")
    onSwipeNoneSignal: goTo(state)
    onClickTopSignal: goTo("top")
    onClickMiddleSignal: goTo("middle")
    onClickBottomSignal: goTo("bottom")

    VectorImage {
        id: icon
        objectName: "sliderIcon"
        anchors.centerIn: parent
        imageHeight: 86 * button.iconScale
        imageWidth: 38 * button.iconScale
        width: imageWidth
        height: imageHeight
        source: button.dragging ? "qrc:/SliderIconAll"
              : button.hoverRegion === button.constTopRegion ? "qrc:/SliderIconTop"
              : button.hoverRegion === button.constMiddleRegion ? "qrc:/SliderIconMiddle"
              : button.hoverRegion === button.constBottomRegion ? "qrc:/SliderIconBottom"
              : "qrc:/SliderIcon"
    }
}
