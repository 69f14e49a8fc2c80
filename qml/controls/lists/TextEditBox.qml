import QtQuick
import GuiSettingsSingleton 1.0

// A text field drawn as a button with a pencil block at its right: it shows boxText
// (or the place holder while empty, masked for secure texts). A tap opens the edit
// dialog while the field is enabled, and always emits pressedSignal().
TextEditBase {
    id: field

    readonly property var common: typeof theme !== "undefined" && theme && theme.common ? theme.common : null

    property real radius: typeof cornerRadius === "number" ? cornerRadius : 0
    property alias border: button.border
    property alias color: button.color
    property alias gradient: button.gradient
    property string fontFamily: GuiSettings.fontSettings.normalFamily
    property int fontPixelSize: GuiSettings.fontSettings.normalPixelSize
    property color textColor: button.border.color

    signal pressedSignal()

    implicitWidth: 4 * implicitHeight
    implicitHeight: GuiSettings.buttonHeight
    layer.enabled: opacity < 1

    function maskedText(text) {
        let masked = ""
        for (let i = 0; i < text.length; ++i)
            masked += "\u2022"
        return masked
    }

    StandardButton {
        id: button
        objectName: "editButton"
        anchors.fill: parent
        radius: field.radius
        color: "transparent"
        gradient: null
        border.color: field.enabled ? (field.common ? field.common.editTextBorder : "white")
                                    : (field.common ? field.common.editTextDisabledBorder : "grey")
        onPressedSignal: {
            if (field.enabled)
                field.openEditDialog()
            field.pressedSignal()
        }
    }

    Text {
        objectName: "boxText"
        anchors.left: parent.left
        anchors.right: pencilBlock.visible ? pencilBlock.left : parent.right
        anchors.verticalCenter: parent.verticalCenter
        text: field.boxText !== "" ? (field.isSecureText ? field.maskedText(field.boxText) : field.boxText)
                                   : field.placeHolderText
        color: field.textColor
        font.family: field.fontFamily
        font.pixelSize: field.fontPixelSize
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
    }

    Item {
        id: pencilBlock
        objectName: "pencilBlock"
        visible: field.showPencil
        anchors.right: parent.right
        height: parent.height
        width: 1.1 * height + field.radius

        Rectangle {
            anchors.fill: parent
            radius: field.radius
            color: button.border.color
        }
        Rectangle {
            width: 1.1 * parent.height
            height: parent.height
            color: button.border.color
        }
        Image {
            anchors.centerIn: parent
            height: parent.height / 2
            width: height
            sourceSize: Qt.size(64, 64)
            source: "qrc:/PencilIcon"
            smooth: true
        }
    }
}
