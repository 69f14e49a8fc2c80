import QtQuick
import GuiSettingsSingleton 1.0

// A square check box with a label to its right; a tap on the box inverts checked.
// It holds no driver: pages read and set checked.
Item {
    id: checkbox

    property alias text: label.text
    property alias font: label.font
    property alias color: label.color
    property bool checked: false
    property url checkIndicator: ""

    implicitHeight: 32
    width: height + label.width

    Rectangle {
        id: box
        objectName: "box"
        width: checkbox.height
        height: checkbox.height
        radius: 0.1 * height
        border.color: "black"
        border.width: 0.03 * height

        VectorImage {
            objectName: "indicator"
            anchors.fill: parent
            source: checkbox.checkIndicator
            imageWidth: width
            imageHeight: height
            useIdealSize: false
            visible: checkbox.checked
        }

        MouseArea {
            anchors.fill: parent
            onReleased: (mouse) => {
                if (containsMouse)
                    checkbox.checked = !checkbox.checked
            }
        }
    }

    Text {
        id: label
        objectName: "label"
        font.family: GuiSettings.fontSettings.normalFamily
        x: box.width * 1.4
        anchors.verticalCenter: parent.verticalCenter
    }
}
