import QtQuick
import GuiSettingsSingleton 1.0

// The recall options of a library list: what a channel recall also brings (preamp,
// name, colour) or, for a PEQ recall, the high-pass filter. Each is a lime LED button
// that toggles its option; none for other libraries.
Column {
    id: root

    property var libraryManager: null
    property int filterType: 0
    // Whether the user may recall; a press without it is reported instead.
    property bool permitted: true
    property real buttonHeight: 70
    readonly property var options: filterType === 1
                                   ? [{ text: "Recall Preamp", driver: "optionPreampDriver" },
                                      { text: "Recall Name", driver: "optionNameDriver" },
                                      { text: "Recall Colour", driver: "optionColourDriver" }]
                                   : filterType === 2 ? [{ text: "Recall HPF", driver: "optionHpfDriver" }] : []

    signal blocked()

    spacing: buttonHeight / 4

    Repeater {
        model: root.options
        delegate: Item {
            id: option
            required property var modelData
            objectName: "recallOption"
            width: root.width
            height: root.buttonHeight + label.height

            TZLEDButton {
                objectName: "recallOptionButton"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(parent.width, 2 * root.buttonHeight)
                height: root.buttonHeight
                ledColor: "lime"
                driver: root.libraryManager ? root.libraryManager[option.modelData.driver] : null
                userPermissionEnabled: root.permitted
                onUserPermissionBlocked: root.blocked()
            }

            Text {
                id: label
                anchors.bottom: parent.bottom
                anchors.horizontalCenter: parent.horizontalCenter
                text: option.modelData.text
                color: "white"
                font.family: GuiSettings.fontSettings.normalFamily
                font.pixelSize: GuiSettings.fontSettings.normalPixelSize
            }
        }
    }
}
