import QtQuick
import GuiSettingsSingleton 1.0

// An "Apply" and a "Cancel" button side by side about the pair's centre. While `en` is
// false both are grey-bordered, half transparent and silent.
Item {
    id: root
    objectName: "applyCancel"

    property real buttonWidth: parent ? parent.width / 3 : 0
    property real buttonHeight: parent ? parent.height : 0
    property bool en: true
    property real centreSpacing: buttonHeight / 2
    // The window's corner radius.
    readonly property real buttonRadius: typeof cornerRadius !== "undefined" ? cornerRadius : 0
    readonly property alias applyButton: applyButton
    readonly property alias cancelButton: cancelButton

    implicitWidth: 2 * (buttonWidth + centreSpacing)
    implicitHeight: buttonHeight

    signal applySignal()
    signal cancelSignal()

    StandardButton {
        id: applyButton
        objectName: "applyButton"
        x: root.width / 2 - root.centreSpacing - root.buttonWidth
        width: root.buttonWidth
        height: root.buttonHeight
        anchors.verticalCenter: parent.verticalCenter
        enabled: root.en
        opacity: enabled ? 1 : 0.5
        radius: root.buttonRadius
        fontColor: "white"
        fontFamily: GuiSettings.fontSettings.normalFamily
        fontPixelSize: GuiSettings.fontSettings.largePixelSize
        border.color: enabled ? "Green" : "Light Grey"
        text: "Apply"
        onPressedSignal: if (root.en) root.applySignal()
    }

    StandardButton {
        id: cancelButton
        objectName: "cancelButton"
        x: root.width / 2 + root.centreSpacing
        width: root.buttonWidth
        height: root.buttonHeight
        anchors.verticalCenter: parent.verticalCenter
        enabled: root.en
        opacity: enabled ? 1 : 0.5
        radius: root.buttonRadius
        fontColor: "white"
        fontFamily: GuiSettings.fontSettings.normalFamily
        fontPixelSize: GuiSettings.fontSettings.largePixelSize
        border.color: enabled ? "Red" : "Light Grey"
        text: "Cancel"
        onPressedSignal: if (root.en) root.cancelSignal()
    }
}
