import QtQuick
import GuiSettingsSingleton 1.0

// One row of a file page: " n)" on the left (unless showPosition is off), the name
// centred, a type text at the top right, and in the working list the file number at the
// bottom right, with a "!" beside it when the file did not pass its checks.
Item {
    id: row

    property bool showPosition: true
    property string typeText: ""
    property var model: null
    property int index: -1
    property var control: null
    property real heightScalingFactor: 1.0

    readonly property bool showFileIndex: !!(control && control.showFileIndex)
    readonly property bool entryEnabled: !model || model.enabled !== false
    readonly property real gap: 10 * heightScalingFactor

    function threeDigits(number) {
        const text = String(Math.max(0, number))
        return text.length >= 3 ? text : ("000" + text).slice(-3)
    }

    Text {
        objectName: "positionText"
        visible: row.showPosition
        anchors.left: parent.left
        anchors.leftMargin: row.gap
        anchors.verticalCenter: parent.verticalCenter
        text: " " + (row.index + 1) + ")"
        color: "white"
        font.family: GuiSettings.fontSettings.normalFamily
        font.pixelSize: GuiSettings.fontSettings.normalPixelSize
    }

    Text {
        objectName: "nameText"
        anchors.centerIn: parent
        width: parent.width * 0.6
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        text: row.model ? row.model.buttonText : ""
        color: "white"
        font.family: GuiSettings.fontSettings.normalFamily
        font.pixelSize: GuiSettings.fontSettings.normalPixelSize
    }

    Text {
        objectName: "typeText"
        visible: row.typeText !== ""
        anchors.right: parent.right
        anchors.rightMargin: row.gap
        anchors.top: parent.top
        text: row.typeText
        color: "white"
        font.family: GuiSettings.fontSettings.normalFamily
        font.pixelSize: GuiSettings.fontSettings.smallPixelSize
    }

    Text {
        id: fileNumber
        objectName: "fileNumberText"
        visible: row.showFileIndex
        anchors.right: parent.right
        anchors.rightMargin: row.gap
        anchors.bottom: parent.bottom
        text: row.model ? row.threeDigits(row.model.value) : ""
        color: "white"
        font.family: GuiSettings.fontSettings.normalFamily
        font.pixelSize: GuiSettings.fontSettings.smallPixelSize
    }

    Rectangle {
        objectName: "invalidMark"
        visible: row.showFileIndex && !row.entryEnabled
        anchors.right: fileNumber.left
        anchors.rightMargin: row.gap / 2
        anchors.verticalCenter: fileNumber.verticalCenter
        width: fileNumber.height
        height: width
        radius: width / 2
        color: "yellow"
        Text {
            anchors.centerIn: parent
            text: "!"
            color: "black"
            font.bold: true
            font.family: GuiSettings.fontSettings.normalFamily
            font.pixelSize: Math.max(1, parent.height * 0.8)
        }
    }
}
