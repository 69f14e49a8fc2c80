import QtQuick
import GuiSettingsSingleton 1.0

// A standard-sized latching button with a white label beside it ("top", "bottom",
// "left" or "right"), half the label's font size apart. The label hugs the button.
Item {
    id: root

    property alias driver: button.driver
    property alias userPermissionEnabled: button.userPermissionEnabled
    property alias enableExternalControl: button.enableExternalControl
    property alias externalValue: button.externalValue
    property alias buttonText: button.text
    readonly property alias button: button
    readonly property alias on: button.on
    property alias text: label.text
    property int fontPixelSize: GuiSettings.fontSettings.largePixelSize
    property string textPlacement: "top"
    property real textGap: fontPixelSize / 2
    property bool centerContentsHorizontally: false

    readonly property bool vertical: textPlacement === "top" || textPlacement === "bottom"
    readonly property real contentWidth: vertical ? Math.max(button.width, label.width)
                                                  : button.width + textGap + label.width
    readonly property real contentHeight: vertical ? button.height + textGap + label.height
                                                   : Math.max(button.height, label.height)
    readonly property real pairLeft: !vertical && centerContentsHorizontally ? (width - contentWidth) / 2 : 0

    signal clicked()
    signal userPermissionBlocked()

    function offOnText() {
        return button.offOnText()
    }

    implicitWidth: contentWidth
    implicitHeight: contentHeight

    Text {
        id: label
        objectName: "label"
        text: "Additive"
        color: "white"
        font.family: GuiSettings.fontSettings.normalFamily
        font.pixelSize: root.fontPixelSize
        horizontalAlignment: root.textPlacement === "left" ? Text.AlignRight
                           : root.textPlacement === "right" ? Text.AlignLeft : Text.AlignHCenter
        verticalAlignment: root.textPlacement === "top" ? Text.AlignBottom
                         : root.textPlacement === "bottom" ? Text.AlignTop : Text.AlignVCenter
        x: root.textPlacement === "left" ? root.pairLeft
         : root.textPlacement === "right" ? root.pairLeft + button.width + root.textGap
         : button.x + (button.width - width) / 2
        y: root.textPlacement === "top" ? 0
         : root.textPlacement === "bottom" ? button.height + root.textGap
         : button.y + (button.height - height) / 2
    }

    LatchingButton {
        id: button
        objectName: "button"
        width: GuiSettings.buttonWidth
        height: GuiSettings.buttonHeight
        x: root.textPlacement === "left" ? root.pairLeft + label.width + root.textGap
         : root.textPlacement === "right" ? root.pairLeft : 0
        y: root.textPlacement === "top" ? label.height + root.textGap : 0
        radius: cornerRadius
        fontFamily: GuiSettings.fontSettings.normalFamily
        fontPixelSize: GuiSettings.fontSettings.largePixelSize
        latchingColor: "white"
        latchingTextColor: "white"
        autoTextColorEnable: true
        onClicked: root.clicked()
        onUserPermissionBlocked: root.userPermissionBlocked()
    }
}
