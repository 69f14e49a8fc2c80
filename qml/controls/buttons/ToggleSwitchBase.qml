import QtQuick

// What the toggle switches share: the state from the driver ("off" for fxValues[0],
// "on" for any other value; without fxValues by the value's truth), which end is up,
// and the tap that writes index 0 when on, 1 when off (or that element of fxValues).
Item {
    id: root

    property var driver: defaultDriver
    property var defaultDriverValue: 0
    property var fxValues: null
    property bool upIsOn: true

    readonly property bool hasFxValues: fxValues !== null && fxValues !== undefined && fxValues.length > 0
    readonly property bool isOn: !driver ? false
                               : hasFxValues ? driver.value != fxValues[0]
                               : !!driver.value
    readonly property bool up: upIsOn ? isOn : !isOn
    readonly property bool pressed: mouseArea.pressed
    readonly property bool pressedInside: mouseArea.pressed && mouseArea.containsMouse
    readonly property alias mouseArea: mouseArea

    signal pressedSignal()

    state: isOn ? "on" : "off"
    states: [ State { name: "on" }, State { name: "off" } ]

    function tap() {
        if (!driver)
            return
        const index = isOn ? 0 : 1
        driver.value = hasFxValues ? fxValues[index] : index
        pressedSignal()
    }

    DefaultDriver {
        id: defaultDriver
        value: root.defaultDriverValue
    }

    MouseArea {
        id: mouseArea
        objectName: "mouseArea"
        anchors.fill: parent
        onReleased: (mouse) => {
            if (containsMouse)
                root.tap()
        }
    }
}
