import QtQuick

// The common section of a theme object: the colours and measures that the control
// library reads as theme.common. A theme may override single values. The corner radius
// and the height factor come from the main window.
QtObject {
    property color latchTextColor: "white"
    property color latchBorderColor: "white"
    property Gradient latchButtonOnGradient: null
    property Gradient latchButtonOffGradient: Gradient {
        GradientStop { position: 0.0; color: Qt.rgba(1, 1, 1, 0.25) }
        GradientStop { position: 1.0; color: Qt.rgba(1, 1, 1, 0.01) }
    }
    // The fraction of a button's size left free around its label.
    property real buttonTextInset: 0
    property color buttonFillColor: "#46364B"
    property color buttonBorderColor: "#AAAAAA"
    property color buttonTextColor: "white"
    property color buttonDisabledBorderColor: editTextDisabledBorder
    property Gradient buttonBackgroundGradient: Gradient {
        GradientStop { position: 0.0; color: Qt.rgba(1, 1, 1, 0.25) }
        GradientStop { position: 1.0; color: Qt.rgba(1, 1, 1, 0.01) }
    }
    property Gradient buttonGradient: buttonBackgroundGradient
    property int buttonBorderWidth: 1
    property color buttonHoverColor: Qt.rgba(0, 0, 0, 0.3)
    property color pickerListColor: "black"
    property color pickerListBorderColor: buttonBorderColor
    property color pickerListSelectionBorderColor: buttonBorderColor
    property color pickerListSelectionColor: "transparent"
    property color pickerListSelectedTextColor: "white"
    property color pickerListNearTextColor: "grey"
    property color pickerListFarTextColor: "#222222"
    property int pickerListBorderWidth: 2
    property real pickerListRadius: cornerRadius
    property color meterZeroIndicatorColor: "white"
    property real meterClipOpacity: 0.9
    property color faderHighlight: "#33ffc700"
    property color buttonTitleTextColor: "#eeeeee"
    property color editTextBorder: "white"
    property color editTextDisabledBorder: "grey"
    property color textColor: "white"
    property real dualToggleRadius: 10 * heightScalingFactor
    property color panelBorderColor: "grey"
}
