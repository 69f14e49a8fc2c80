import QtQuick

// The theme of an offline editing session.
Theme {
    backgroundColor: "#3B3C3C"
    backgroundDarkColor: "#2a2a2a"
    backgroundGradient: Gradient {
        GradientStop { position: 0.0; color: "#2a2a2a" }
        GradientStop { position: 1.0; color: "#4D4E4E" }
    }
    inverseBackgroundGradient: Gradient {
        GradientStop { position: 0.0; color: "#7D7E7E" }
        GradientStop { position: 1.0; color: "#3a3a3a" }
    }
    solidPanelColor: "#3f3f3f"
    common: ThemeBase_Common {}
}
