import QtQuick

// Steps through the rows {driverVal, image} of switchModel: it shows the image of the
// row whose driverVal is the driver's value (the first row when none is), and a tap
// writes the next row's driverVal (the previous with reverseCycle), wrapping round.
Item {
    id: root

    property var driver: defaultDriver
    property var switchModel: []
    property bool reverseCycle: false

    readonly property int rowCount: !switchModel ? 0
                                  : switchModel.count !== undefined ? switchModel.count : switchModel.length
    readonly property var driverValue: driver ? driver.value : undefined
    readonly property int selectedIndex: indexOfValue(driverValue, rowCount)
    readonly property bool pressed: mouseArea.pressed

    function row(index) {
        if (index < 0 || index >= rowCount)
            return null
        return switchModel.get !== undefined ? switchModel.get(index) : switchModel[index]
    }

    function indexOfValue(value, count) {
        for (let i = 0; i < count; ++i) {
            const r = row(i)
            if (r && r.driverVal == value)
                return i
        }
        return 0
    }

    function tap() {
        if (!driver || rowCount === 0)
            return
        const current = indexOfValue(driver.value, rowCount)
        const next = (current + (reverseCycle ? rowCount - 1 : 1)) % rowCount
        driver.value = row(next).driverVal
    }

    DefaultDriver {
        id: defaultDriver
        value: 0
    }

    VectorImage {
        objectName: "image"
        anchors.fill: parent
        readonly property var shown: root.row(root.selectedIndex)
        source: shown && shown.image ? shown.image : ""
        imageWidth: root.width
        imageHeight: root.height
        useIdealSize: false
        fillMode: Image.PreserveAspectFit
    }

    MouseArea {
        id: mouseArea
        anchors.fill: parent
        onReleased: (mouse) => {
            if (containsMouse)
                root.tap()
        }
    }
}
