import QtQuick

// The colours of the application's two themes beyond the library's sections; the live
// and the editor theme set their own values.
ThemeCommon {
    property color backgroundColor: "purple"
    property color backgroundDarkColor: "purple"
    property Gradient backgroundGradient: null
    property Gradient inverseBackgroundGradient: null
    property color solidPanelColor: "purple"
    property Gradient unselectedButtonGradient: Gradient {
        GradientStop { position: 0.0; color: Qt.rgba(1, 1, 1, 0.25) }
        GradientStop { position: 1.0; color: Qt.rgba(1, 1, 1, 0.01) }
    }
    property Gradient selectedButtonGradient: Gradient {
        GradientStop { position: 0.0; color: Qt.rgba(1, 1, 1, 0.95) }
        GradientStop { position: 1.0; color: Qt.rgba(1, 1, 1, 0.91) }
    }
}
