import QtQuick

// The theme of an offline editing session.
Theme {
    id: editor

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
    paflBackgroundGradient: Gradient {
        GradientStop { position: 0.0; color: "#1A1A1A" }
        GradientStop { position: 1.0; color: "#4D4E4E" }
    }
    ioPatchChannelBarGradient: Gradient {
        GradientStop { position: 0.0; color: "#818181" }
        GradientStop { position: 1.0; color: "#4a4a4a" }
    }
    ioPatchSocketBarGradient: Gradient {
        GradientStop { position: 0.0; color: "#818181" }
        GradientStop { position: 1.0; color: "#303030" }
    }
    ioPatchBackgroundColor: "#202424"
    ioPatchCanvasColor: "#161616"
    globalFilterPanelColor: "#303030"
    sceneSafeHeadingColor: "#111111"
    processingGroupColor: "#AAAAAA"
    miniMeterOdd: "#303030"
    miniMeterEven: "#252626"
    channelStripSelected: Gradient {
        GradientStop { position: 0.0; color: "#4A4B4B" }
        GradientStop { position: 1.0; color: "#5f5f5f" }
    }
    channelStripUnselected: Gradient {
        GradientStop { position: 0.0; color: "#151616" }
        GradientStop { position: 1.0; color: "#2f2f2f" }
    }
    channelStripMuteButton: Gradient {
        GradientStop { position: 0.0; color: "#585858" }
        GradientStop { position: 1.0; color: "#303030" }
    }
    channelStripPanButton: Gradient {
        GradientStop { position: 0.0; color: "#585858" }
        GradientStop { position: 1.0; color: "#303030" }
    }
    channelStripPaflButton: Gradient {
        GradientStop { position: 0.0; color: "#585858" }
        GradientStop { position: 1.0; color: "#303030" }
    }
    leftPanelIndicatorsOff: "#4f4f4f"
    leftPanelIndicatorsOffText: "#9F9F9F"
    sceneSafeLatchedText: "#444444"
    sceneSafeUnlatchedText: "white"
    solidPanelColor: "#3f3f3f"
    dropDownMenuGradient: Gradient {
        GradientStop { position: 0.0; color: "#7D7E7E" }
        GradientStop { position: 1.0; color: "#3a3a3a" }
    }
    imageAmmSetupBackground: "qrc:/AMMSetupBackgroundOffline"
    ammFaderTrackColor: "#2c2c2c"
    common: ThemeBase_Common {
        property Gradient inverseBackgroundGradient: editor.inverseBackgroundGradient
    }
}
