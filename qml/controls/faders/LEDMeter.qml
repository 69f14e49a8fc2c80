import QtQuick

// A chain of LED pictures: row i of valuemodel lights (its ledModel row's ledOn picture)
// while the level in dB plus driverOffset reaches its value.
Item {
    id: root

    property var driver: defaultDriver
    property var valuemodel: [{ value: -20, ledIndex: 0 }, { value: -10, ledIndex: 0 }, { value: -5, ledIndex: 1 },
                              { value: 0, ledIndex: 1 }, { value: 5, ledIndex: 1 }, { value: 10, ledIndex: 2 },
                              { value: 20, ledIndex: 2 }]
    property var ledModel: [{ ledOff: "", ledOn: "" }]
    property real ledWidth: 10
    property real ledHeight: 10
    property bool vertical: false
    property real ledStride: vertical ? ledHeight : ledWidth
    property real driverOffset: 0

    readonly property QtObject meterSource: driver ? driver : defaultDriver
    readonly property real levelDb: (meterSource ? meterSource.gain / 256 : 0) + driverOffset

    function ledRow(index) {
        return ledModel.length > 0 ? ledModel[Math.max(0, Math.min(index, ledModel.length - 1))] : { ledOff: "", ledOn: "" }
    }

    QtObject {
        id: defaultDriver
        property int gain: 10
    }

    Repeater {
        model: root.valuemodel
        Image {
            required property var modelData
            required property int index
            readonly property bool lit: root.levelDb >= modelData.value
            objectName: "led" + index
            x: root.vertical ? 0 : index * root.ledStride
            y: root.vertical ? index * root.ledStride : 0
            width: root.ledWidth
            height: root.ledHeight
            source: lit ? root.ledRow(modelData.ledIndex).ledOn : root.ledRow(modelData.ledIndex).ledOff
        }
    }
}
