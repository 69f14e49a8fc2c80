import QtQuick

// The colours of the application's two themes beyond the library's sections. The purple
// values below are never seen: the live and the editor theme set every one of them.
ThemeCommon {
    id: themeRoot

    property color backgroundColor: "purple"
    property color backgroundDarkColor: "purple"
    property Gradient backgroundGradient: null
    property Gradient inverseBackgroundGradient: null
    property Gradient paflBackgroundGradient: null
    property Gradient ioPatchChannelBarGradient: null
    property Gradient ioPatchSocketBarGradient: null
    property color ioPatchBackgroundColor: "purple"
    property color ioPatchCanvasColor: "purple"
    property color globalFilterPanelColor: "purple"
    property color sceneSafeHeadingColor: "purple"
    property color processingGroupColor: "purple"
    property color miniMeterOdd: "purple"
    property color miniMeterEven: "purple"
    property Gradient channelStripSelected: null
    property Gradient channelStripUnselected: null
    property Gradient channelStripMuteButton: null
    property Gradient channelStripPanButton: null
    property Gradient channelStripPaflButton: null
    property color leftPanelIndicatorsOff: "purple"
    property color leftPanelIndicatorsOffText: "purple"
    property color sceneSafeLatchedText: "purple"
    property color sceneSafeUnlatchedText: "purple"
    property color solidPanelColor: "purple"
    property Gradient dropDownMenuGradient: null
    property url imageAmmSetupBackground: ""
    property color ammFaderTrackColor: "purple"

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
