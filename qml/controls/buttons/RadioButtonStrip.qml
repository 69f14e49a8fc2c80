import QtQuick

// A row (a column when vertical) of image buttons, one per model row {driverVal,
// switchOn, switchOff, switchAll}; the row whose driverVal is the driver's value shows
// its "on" image, and forceAllOn shows every row on (switchAll where a row has one).
Item {
    id: root

    property var driver: defaultDriver
    property var model: []
    property bool vertical: false
    property bool forceAllOn: false
    property bool pressClearsForceAllOn: true

    readonly property int count: !model ? 0 : model.count !== undefined ? model.count : model.length
    readonly property var driverValue: driver ? driver.value : undefined

    function row(index) {
        if (index < 0 || index >= count)
            return null
        return model.get !== undefined ? model.get(index) : model[index]
    }

    function imageOf(index, value, allOn) {
        const r = row(index)
        if (!r)
            return ""
        if (allOn && r.switchAll)
            return r.switchAll
        if (allOn || r.driverVal == value)
            return r.switchOn ? r.switchOn : ""
        return r.switchOff ? r.switchOff : ""
    }

    function tap(index) {
        const r = row(index)
        if (!r)
            return
        if (pressClearsForceAllOn)
            forceAllOn = false
        if (driver)
            driver.value = r.driverVal
    }

    DefaultDriver {
        id: defaultDriver
        value: 0
    }

    Repeater {
        id: cells
        model: root.count
        delegate: Item {
            id: cell
            required property int index
            objectName: "cell" + index
            x: root.vertical ? 0 : index * width
            y: root.vertical ? index * height : 0
            width: root.vertical ? root.width : root.width / Math.max(1, root.count)
            height: root.vertical ? root.height / Math.max(1, root.count) : root.height
            readonly property url image: root.imageOf(index, root.driverValue, root.forceAllOn)

            VectorImage {
                objectName: "image"
                anchors.fill: parent
                source: cell.image
                imageWidth: cell.width
                imageHeight: cell.height
                useIdealSize: false
                fillMode: Image.PreserveAspectFit
            }

            MouseArea {
                anchors.fill: parent
                onReleased: (mouse) => {
                    if (containsMouse)
                        root.tap(cell.index)
                }
            }
        }
    }
}
