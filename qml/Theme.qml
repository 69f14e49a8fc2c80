import QtQuick

// The colours of the application's two themes beyond the library's sections. The values
// here are the common ones, those of the offline editor: a theme that does not set one of
// them has it from here, never an undefined colour. The live theme sets every one.
ThemeCommon {
    id: themeRoot

    property color backgroundColor: "#3B3C3C"
    property color backgroundDarkColor: "#2a2a2a"
    property Gradient backgroundGradient: Gradient {
        GradientStop { position: 0.0; color: "#2a2a2a" }
        GradientStop { position: 1.0; color: "#4D4E4E" }
    }
    property Gradient inverseBackgroundGradient: Gradient {
        GradientStop { position: 0.0; color: "#7D7E7E" }
        GradientStop { position: 1.0; color: "#3a3a3a" }
    }
    property Gradient paflBackgroundGradient: Gradient {
        GradientStop { position: 0.0; color: "#1A1A1A" }
        GradientStop { position: 1.0; color: "#4D4E4E" }
    }
    property Gradient ioPatchChannelBarGradient: Gradient {
        GradientStop { position: 0.0; color: "#818181" }
        GradientStop { position: 1.0; color: "#4a4a4a" }
    }
    property Gradient ioPatchSocketBarGradient: Gradient {
        GradientStop { position: 0.0; color: "#818181" }
        GradientStop { position: 1.0; color: "#303030" }
    }
    property color ioPatchBackgroundColor: "#202424"
    property color ioPatchCanvasColor: "#161616"
    property color globalFilterPanelColor: "#303030"
    property color sceneSafeHeadingColor: "#111111"
    property color processingGroupColor: "#AAAAAA"
    property color miniMeterOdd: "#303030"
    property color miniMeterEven: "#252626"
    property Gradient channelStripSelected: Gradient {
        GradientStop { position: 0.0; color: "#4A4B4B" }
        GradientStop { position: 1.0; color: "#5f5f5f" }
    }
    property Gradient channelStripUnselected: Gradient {
        GradientStop { position: 0.0; color: "#151616" }
        GradientStop { position: 1.0; color: "#2f2f2f" }
    }
    property Gradient channelStripMuteButton: Gradient {
        GradientStop { position: 0.0; color: "#585858" }
        GradientStop { position: 1.0; color: "#303030" }
    }
    property Gradient channelStripPanButton: Gradient {
        GradientStop { position: 0.0; color: "#585858" }
        GradientStop { position: 1.0; color: "#303030" }
    }
    property Gradient channelStripPaflButton: Gradient {
        GradientStop { position: 0.0; color: "#585858" }
        GradientStop { position: 1.0; color: "#303030" }
    }
    property color leftPanelIndicatorsOff: "#4f4f4f"
    property color leftPanelIndicatorsOffText: "#9F9F9F"
    property color sceneSafeLatchedText: "#444444"
    property color sceneSafeUnlatchedText: "white"
    property color solidPanelColor: "#3f3f3f"
    property Gradient dropDownMenuGradient: Gradient {
        GradientStop { position: 0.0; color: "#7D7E7E" }
        GradientStop { position: 1.0; color: "#3a3a3a" }
    }
    property url imageAmmSetupBackground: "qrc:/AMMSetupBackgroundOffline"
    property color ammFaderTrackColor: "#2c2c2c"

    // Every theme's common section carries the theme's own inverse gradient.
    common: ThemeBase_Common {
        property Gradient inverseBackgroundGradient: themeRoot.inverseBackgroundGradient
    }

    // The same in both themes.
    property color leftPanelSelectedIndicatorsOff: "#dedede"
    property color leftPanelSelectedIndicatorsOffText: "white"
    property color leftPanelSelectedRegion: "white"
    property Gradient unselectedButtonGradient: Gradient {
        GradientStop { position: 0.0; color: Qt.rgba(1, 1, 1, 0.25) }
        GradientStop { position: 1.0; color: Qt.rgba(1, 1, 1, 0.01) }
    }
    property Gradient selectedButtonGradient: Gradient {
        GradientStop { position: 0.0; color: Qt.rgba(1, 1, 1, 0.95) }
        GradientStop { position: 1.0; color: Qt.rgba(1, 1, 1, 0.91) }
    }

    // The USB-drive pages' section.
    property QtObject tzdrive: QtObject {
        property color tzDriveStatusRegion: "#111111"
        property color tzDriveStatusRegionSepLine: "#444444"
        property color tzDriveFaderTrackFill: "#009f81"
        property color tzDriveFaderBorderColor: themeRoot.common.panelBorderColor
        property color tzDriveFaderKnobBorder: themeRoot.buttonBorderColor
        property color tzDriveFaderKnobColor: "transparent"
        property color tzDriveDisabledButtonBorderColor: themeRoot.common.buttonDisabledBorderColor
        property color tzDriveEnabledButtonBorderColor: themeRoot.common.buttonBorderColor
        property Gradient tzDriveFaderKnobRadialGradient: Gradient {
            GradientStop { position: 0.0; color: "#FFFFFFFF" }
            GradientStop { position: 0.75; color: "#11FFFFFF" }
        }
        property color meterActiveTextColor: "#eeeeee"
        property color meterInactiveTextColor: themeRoot.buttonTextColor
        property color meterActiveColor: "red"
        property color meterInactiveColor: "grey"
        property int tzDriveFlashInterval: 500
    }
}
