import QtQuick
import GuiSettingsSingleton 1.0

// Covers the whole window while the show manager is busy: every press is swallowed and
// the reason stands in a panel, with "Please wait" below it.
Item {
    id: root

    property string reason: ""

    anchors.fill: parent

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        hoverEnabled: true
    }

    Rectangle {
        objectName: "busyPanel"
        readonly property real inset: Math.min(parent.width, parent.height) / 10
        anchors.fill: parent
        anchors.margins: inset
        color: Qt.rgba(0, 0, 0, 0.8)
        border.color: "white"
        border.width: 1
        radius: 10 * GuiSettings.widthScalingFactor

        Text {
            objectName: "busyText"
            anchors.centerIn: parent
            width: parent.width * 0.9
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: root.reason + "\nPlease wait"
            color: "white"
            font.family: GuiSettings.fontSettings.normalFamily
            font.pixelSize: GuiSettings.fontSettings.veryLargePixelSize
        }
    }
}
