import QtQuick
import GuiSettingsSingleton 1.0

// A button of the scene pages: its text under an icon, a coloured border, and the
// permission it needs. Without the permission a press only reports the refusal.
StandardButton {
    id: button

    property string label: ""
    property url icon: ""
    property real iconScale: 1.0
    property color activeBorderColor: "white"
    property bool permitted: true
    property string blockedText: ""

    signal activated()

    color: "transparent"
    gradient: null
    border.color: enabled ? activeBorderColor : "grey"
    border.width: 2
    opacity: enabled ? 1.0 : 0.4
    fontFamily: GuiSettings.fontSettings.normalFamily
    fontPixelSize: GuiSettings.fontSettings.normalPixelSize
    fontColor: "white"

    onPressedSignal: {
        if (!permitted) {
            if (typeof mainPage !== "undefined" && mainPage)
                mainPage.userPermissionBlocked(blockedText)
            return
        }
        activated()
    }

    Text {
        objectName: "labelText"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.bottomMargin: button.height * 0.08
        horizontalAlignment: Text.AlignHCenter
        text: button.label
        color: "white"
        font.family: GuiSettings.fontSettings.normalFamily
        font.pixelSize: GuiSettings.fontSettings.normalPixelSize
        elide: Text.ElideRight
    }

    VectorImage {
        objectName: "icon"
        visible: button.icon != ""
        source: button.icon
        imageWidth: 68
        imageHeight: 68
        useIdealSize: false
        width: Math.min(button.width, button.height) * 0.45 * button.iconScale
        height: width
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        anchors.topMargin: button.height * 0.1
    }
}
