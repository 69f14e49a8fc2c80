import QtQuick

// A latching button whose look the page gives: latchRectangle is the button at rest,
// latchingOnColor the overlay while on. Only while driverEnabled does a tap write the
// driver; clicked() comes in either case.
Item {
    id: root

    property var driver: defaultDriver
    property bool driverEnabled: true
    property bool enableExternalControl: false
    property bool externalValue: false
    property color latchingOnColor: Qt.rgba(1, 1, 1, 0.3)
    property color latchingHighlightColor: Qt.rgba(0, 0, 0, 0.3)
    readonly property alias latchRectangle: offRectangle

    readonly property bool driverOn: driver ? !!driver.value : false
    readonly property bool on: enableExternalControl ? externalValue : driverOn
    readonly property bool pressed: mouseArea.pressed

    signal clicked()

    state: on ? "on" : "off"
    states: [ State { name: "on" }, State { name: "off" } ]

    DefaultDriver {
        id: defaultDriver
    }

    Rectangle {
        id: offRectangle
        objectName: "latchRectangle"
        anchors.fill: parent
        color: "transparent"
    }

    Rectangle {
        objectName: "onOverlay"
        anchors.fill: parent
        visible: root.on
        color: root.latchingOnColor
        radius: offRectangle.radius
        border.color: offRectangle.border.color
        border.width: offRectangle.border.width
    }

    Rectangle {
        objectName: "highlight"
        anchors.fill: parent
        radius: offRectangle.radius
        color: root.latchingHighlightColor
        visible: root.driverEnabled && mouseArea.pressed && mouseArea.containsMouse
    }

    MouseArea {
        id: mouseArea
        anchors.fill: parent
        onReleased: (mouse) => {
            if (!containsMouse)
                return
            if (root.driverEnabled && root.driver)
                root.driver.value = !root.driverOn
            root.clicked()
        }
    }
}
