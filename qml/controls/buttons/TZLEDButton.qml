import QtQuick

// A key with an LED glass near its top that shows the colour of ledDriver; with
// fullGlow the colour also lies over the whole key. A tap reports touchUpInArea() and,
// with internalDriverComms, inverts the driver.
Rectangle {
    id: root

    property var driver: defaultDriver
    property bool userPermissionEnabled: true
    property bool internalDriverComms: true
    property bool fullGlow: true
    property bool offWhenDisabled: false
    property color ledColor: "red"
    property real ledGlassWidthRatio: 0.33
    property real ledGlassHeightRatio: 0.2
    readonly property bool driverOn: driver ? !!driver.value : false
    readonly property QtObject defaultLEDDriver: QtObject {
        readonly property color color: root.driverOn ? root.ledColor : "transparent"
    }
    readonly property QtObject inverseLEDDriver: QtObject {
        readonly property color color: root.driverOn ? "transparent" : root.ledColor
    }
    property QtObject ledDriver: defaultLEDDriver
    readonly property color shownLedColor: (offWhenDisabled && !enabled) || !ledDriver ? "transparent"
                                                                                      : ledDriver.color

    signal pressed()
    signal released()
    signal touchUpInArea()
    signal userPermissionBlocked()

    color: Qt.rgba(0.94, 0.94, 0.94, 0.9)
    radius: 0.1 * height
    border.color: Qt.rgba(0.1, 0.1, 0.1, 1)
    border.width: 0.02 * height

    DefaultDriver {
        id: defaultDriver
        value: 0
    }

    Rectangle {
        objectName: "glow"
        anchors.fill: parent
        radius: root.radius
        visible: root.fullGlow
        color: root.shownLedColor
        opacity: 0.4
    }

    Rectangle {
        id: glass
        objectName: "ledGlass"
        width: root.ledGlassWidthRatio * root.width
        height: root.ledGlassHeightRatio * root.height
        anchors.horizontalCenter: parent.horizontalCenter
        y: height
        radius: height / 2
        color: Qt.rgba(0.05, 0.05, 0.05, 0.9)

        Rectangle {
            objectName: "led"
            anchors.fill: parent
            radius: parent.radius
            color: root.shownLedColor
        }
    }

    PressHighlight {
        radius: root.radius
        visible: mouseArea.pressed && mouseArea.containsMouse
    }

    MouseArea {
        id: mouseArea
        anchors.fill: parent
        onPressed: (mouse) => root.pressed()
        onReleased: (mouse) => {
            if (!containsMouse) {
                root.released()
                return
            }
            if (!root.userPermissionEnabled) {
                root.userPermissionBlocked()
                return
            }
            root.touchUpInArea()
            if (root.internalDriverComms && root.driver)
                root.driver.value = root.driverOn ? 0 : 1
        }
    }
}
