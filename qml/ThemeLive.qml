import QtQuick

// The theme of a session with a console.
Theme {
    id: live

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
    paflBackgroundGradient: Gradient {
        GradientStop { position: 0.0; color: Qt.rgba(19 / 255, 67 / 255, 69 / 255, 1) }
        GradientStop { position: 1.0; color: Qt.rgba(14 / 255, 34 / 255, 40 / 255, 1) }
    }
    ioPatchChannelBarGradient: Gradient {
        GradientStop { position: 0.0; color: "#557981" }
        GradientStop { position: 1.0; color: "#0a6067" }
    }
    ioPatchSocketBarGradient: Gradient {
        GradientStop { position: 0.0; color: "#557981" }
        GradientStop { position: 1.0; color: "#20535d" }
    }
    ioPatchBackgroundColor: "#122326"
    ioPatchCanvasColor: "#021316"
    globalFilterPanelColor: "#0d7278"
    sceneSafeHeadingColor: "#002222"
    processingGroupColor: "#222222"
    miniMeterOdd: "#113438"
    miniMeterEven: "#091a1c"
    channelStripSelected: Gradient {
        GradientStop { position: 0.0; color: Qt.rgba(26 / 255, 146 / 255, 88 / 255, 1) }
        GradientStop { position: 1.0; color: Qt.rgba(21 / 255, 116 / 255, 61 / 255, 1) }
    }
    channelStripUnselected: Gradient {
        GradientStop { position: 0.0; color: Qt.rgba(19 / 255, 67 / 255, 69 / 255, 1) }
        GradientStop { position: 1.0; color: Qt.rgba(14 / 255, 34 / 255, 40 / 255, 1) }
    }
    channelStripMuteButton: Gradient {
        GradientStop { position: 0.0; color: Qt.rgba(75 / 255, 110 / 255, 111 / 255, 1) }
        GradientStop { position: 1.0; color: Qt.rgba(20 / 255, 63 / 255, 66 / 255, 1) }
    }
    channelStripPanButton: Gradient {
        GradientStop { position: 0.0; color: Qt.rgba(75 / 255, 106 / 255, 108 / 255, 1) }
        GradientStop { position: 1.0; color: Qt.rgba(19 / 255, 58 / 255, 61 / 255, 1) }
    }
    channelStripPaflButton: Gradient {
        GradientStop { position: 0.0; color: Qt.rgba(70 / 255, 87 / 255, 92 / 255, 1) }
        GradientStop { position: 1.0; color: Qt.rgba(16 / 255, 37 / 255, 43 / 255, 1) }
    }
    leftPanelIndicatorsOff: Qt.rgba(28 / 255, 97 / 255, 101 / 255, 1)
    leftPanelIndicatorsOffText: Qt.rgba(38 / 255, 128 / 255, 135 / 255, 1)
    sceneSafeLatchedText: "#033844"
    sceneSafeUnlatchedText: "white"
    solidPanelColor: "#08535c"
    dropDownMenuGradient: Gradient {
        GradientStop { position: 0.0; color: "#158A8E" }
        GradientStop { position: 1.0; color: "#023340" }
    }
    imageAmmSetupBackground: "qrc:/AMMSetupBackground"
    ammFaderTrackColor: "#0a3d3f"
}
