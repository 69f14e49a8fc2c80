import QtQuick
import GuiSettingsSingleton 1.0

// The two-state button bound to a value driver: a tap writes the opposite of the
// driver's state (false when on, true when off). Without the user's permission a tap
// only reports userPermissionBlocked().
Rectangle {
    id: root

    property var driver: defaultDriver
    property var initialValue: false
    property bool enableExternalControl: false
    property bool externalValue: false
    property bool userPermissionEnabled: true

    property string text: ""
    property string fontFamily: GuiSettings.fontSettings.normalFamily
    property int fontPixelSize: 10
    property bool fontBold: false
    property int textHAlignment: Text.AlignHCenter
    property int textVAlignment: Text.AlignVCenter
    property real textMargins: 0
    property color textColor: theme.common.buttonTextColor
    property bool autoTextColorEnable: false
    property bool autoTextSizeEnable: false
    property int autoTextSizeMax: fontPixelSize

    property bool latchBackground: true
    property color latchingColor: theme.common.buttonBorderColor
    property color latchingTextColor: theme.common.latchTextColor
    property color latchingBorderColor: theme.common.latchBorderColor
    property Gradient latchOnGradient: theme.common.latchButtonOnGradient
    property Gradient latchOffGradient: theme.common.latchButtonOffGradient

    property url buttonIcon: ""

    readonly property bool driverOn: driver ? !!driver.value : false
    readonly property bool on: enableExternalControl ? externalValue : driverOn
    readonly property bool pressed: mouseArea.pressed
    readonly property bool isHovering: mouseArea.containsMouse && !mouseArea.pressed
    readonly property bool latchingColorIsLight: (latchingColor.r + latchingColor.g + latchingColor.b) / 3 > 0.5

    signal clicked()
    signal userPermissionBlocked()

    function offOnText() {
        return driverOn ? "On" : "Off"
    }

    // What a tap does; controls that wrap the button call it for taps of their own.
    function tap() {
        if (!userPermissionEnabled) {
            userPermissionBlocked()
            return
        }
        if (driver)
            driver.value = !driverOn
        clicked()
    }

    state: on ? "on" : "off"
    states: [ State { name: "on" }, State { name: "off" } ]

    color: theme.common.buttonFillColor
    gradient: theme.common.buttonBackgroundGradient
    border.color: theme.common.buttonBorderColor
    border.width: 1

    DefaultDriver {
        id: defaultDriver
        value: root.initialValue
    }

    Rectangle {
        id: latch
        objectName: "latch"
        anchors.fill: parent
        visible: root.on
        radius: root.radius
        color: root.latchBackground ? root.latchingColor : "transparent"
        gradient: root.latchBackground ? root.latchOnGradient : root.latchOffGradient
        border.color: root.latchBackground ? root.latchingBorderColor : root.latchingColor
        border.width: theme.common.buttonBorderWidth
    }

    TextMetrics {
        id: largeText
        text: root.text
        font.family: root.fontFamily
        font.bold: root.fontBold
        font.pixelSize: root.autoTextSizeMax
    }

    Text {
        id: label
        objectName: "label"
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.right: icon.visible ? icon.left : parent.right
        anchors.margins: root.textMargins
        text: root.text
        font.family: root.fontFamily
        font.bold: root.fontBold
        font.pixelSize: root.autoTextSizeEnable && largeText.width <= root.width ? root.autoTextSizeMax
                                                                               : root.fontPixelSize
        lineHeight: 0.8
        horizontalAlignment: root.textHAlignment
        verticalAlignment: root.textVAlignment
        color: !root.on ? root.textColor
             : root.autoTextColorEnable && root.latchingColorIsLight ? "black" : root.latchingTextColor
    }

    VectorImage {
        id: icon
        objectName: "icon"
        visible: root.buttonIcon != ""
        source: root.buttonIcon
        imageWidth: 48
        imageHeight: 48
        useIdealSize: false
        width: Math.min(0.2 * root.width, 0.5 * root.height)
        height: width
        anchors.right: parent.right
        anchors.rightMargin: 0.1 * root.width
        anchors.verticalCenter: parent.verticalCenter
        fillMode: Image.PreserveAspectFit
    }

    PressHighlight {
        radius: root.radius
        visible: mouseArea.pressed && mouseArea.containsMouse && root.userPermissionEnabled && root.enabled
    }

    MouseArea {
        id: mouseArea
        anchors.fill: parent
        hoverEnabled: true
        onReleased: (mouse) => {
            if (containsMouse)
                root.tap()
        }
    }
}
