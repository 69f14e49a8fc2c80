import QtQuick

// The base of the theme objects: the text fitting mode of buttons and pickers and the
// button colours; every theme object carries a common section.
QtObject {
    property int fontSizeMode: Text.FixedSize
    property color buttonTextColor: "white"
    property color buttonFillColor: "#46364B"
    property color buttonBorderColor: "#AAAAAA"
    property color latchTextColor: "white"
    property color latchBorderColor: "white"
    property color editTextBorder: "white"
    property color editTextDisabledBorder: "grey"
    property real meterClipOpacity: 0.7
    property real dualToggleRadius: cornerRadius
    property ThemeBase_Common common: ThemeBase_Common {}
}
