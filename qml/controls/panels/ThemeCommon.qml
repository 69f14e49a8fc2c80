import QtQuick

// The base of the theme objects: the text fitting mode of buttons and pickers and the
// button, latch and edit-text colours; every theme object carries a common section.
QtObject {
    property int fontSizeMode: Text.FixedSize
    property color buttonTextColor: "white"
    property real meterClipOpacity: 0.7
    property real dualToggleRadius: cornerRadius

    property color latchTextColor: "white"
    property color latchBorderColor: "white"
    property Gradient latchButtonOnGradient: null
    property Gradient latchButtonOffGradient: Gradient {
        GradientStop { position: 0.0; color: Qt.rgba(1, 1, 1, 0.25) }
        GradientStop { position: 1.0; color: Qt.rgba(1, 1, 1, 0.01) }
    }
    property color buttonFillColor: "#46364B"
    property color buttonBorderColor: "#AAAAAA"
    property color buttonDisabledBorderColor: editTextDisabledBorder
    property Gradient buttonBackgroundGradient: Gradient {
        GradientStop { position: 0.0; color: Qt.rgba(1, 1, 1, 0.25) }
        GradientStop { position: 1.0; color: Qt.rgba(1, 1, 1, 0.01) }
    }
    property Gradient buttonGradient: buttonBackgroundGradient
    property int buttonBorderWidth: 1
    property color buttonHoverColor: Qt.rgba(0, 0, 0, 0.3)
    property color editTextBorder: "white"
    property color editTextDisabledBorder: "grey"

    property ThemeBase_Common common: ThemeBase_Common {}
}
