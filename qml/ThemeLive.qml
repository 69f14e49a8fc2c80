import QtQuick

// The theme of a session with a console.
Theme {
    backgroundColor: Qt.rgba(10 / 255, 92 / 255, 100 / 255, 1)
    backgroundDarkColor: Qt.rgba(2 / 255, 47 / 255, 60 / 255, 1)
    backgroundGradient: Gradient {
        GradientStop { position: 0.0; color: Qt.rgba(2 / 255, 47 / 255, 60 / 255, 1) }
        GradientStop { position: 1.0; color: Qt.rgba(17 / 255, 136 / 255, 140 / 255, 1) }
    }
    inverseBackgroundGradient: Gradient {
        GradientStop { position: 0.0; color: Qt.rgba(17 / 255, 136 / 255, 140 / 255, 1) }
        GradientStop { position: 1.0; color: Qt.rgba(2 / 255, 47 / 255, 60 / 255, 1) }
    }
    solidPanelColor: "#08535c"
    common: ThemeBase_Common {}
}
