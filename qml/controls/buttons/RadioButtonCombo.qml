import QtQuick
import GuiSettingsSingleton 1.0

// A latching button with a round indicator to its left that holds a white dot while
// the button is on; a tap on the indicator counts as a tap on the button.
Item {
    id: root

    property alias driver: button.driver
    property alias text: button.text
    property alias externalValue: button.externalValue
    property alias enableExternalControl: button.enableExternalControl
    property alias userPermissionEnabled: button.userPermissionEnabled
    readonly property alias button: button
    readonly property alias on: button.on

    signal clicked()

    implicitWidth: GuiSettings.buttonWidth + GuiSettings.buttonHeight
    implicitHeight: GuiSettings.buttonHeight

    Item {
        id: indicatorCell
        width: root.height
        height: root.height

        Rectangle {
            id: indicator
            objectName: "indicator"
            anchors.centerIn: parent
            width: root.height / 2
            height: width
            radius: width / 2
            color: "transparent"
            border.color: "white"
            border.width: 1

            Rectangle {
                objectName: "dot"
                anchors.centerIn: parent
                width: parent.width / 2
                height: width
                radius: width / 2
                color: "white"
                visible: button.on
            }
        }

        MouseArea {
            anchors.fill: parent
            onReleased: (mouse) => {
                if (containsMouse)
                    button.tap()
            }
        }
    }

    LatchingButton {
        id: button
        objectName: "button"
        anchors.left: indicatorCell.right
        anchors.right: parent.right
        height: root.height
        radius: cornerRadius
        fontFamily: GuiSettings.fontSettings.normalFamily
        fontPixelSize: GuiSettings.fontSettings.normalPixelSize
        autoTextColorEnable: true
        onClicked: root.clicked()
    }
}
