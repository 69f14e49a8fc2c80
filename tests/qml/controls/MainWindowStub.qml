import QtQuick
import GuiSettingsSingleton 1.0
import "qrc:/"

// Stands in for the main window in tests of controls: the names that controls read from
// the window (theme, scaling factors, sizes, popupMgr). A test file makes it its root
// with the id mainWindow:  MainWindowStub { id: mainWindow; ... }
Item {
    width: 1024
    height: 713

    readonly property real widthScalingFactor: width / 2048
    readonly property real heightScalingFactor: height / 1426
    readonly property real stateTransitionTime: 0.25
    readonly property real cornerRadius: 10 * widthScalingFactor
    readonly property int horizontalGap: Math.round(10 * widthScalingFactor)
    readonly property int verticalGap: Math.round(10 * heightScalingFactor)
    readonly property int buttonHeight: Math.round(70 * heightScalingFactor)
    readonly property int buttonWidth: Math.round(200 * widthScalingFactor)
    property bool connectionHelpOpen: false
    property ThemeCommon theme: ThemeLive {}
    property alias popupMgr: manager

    PopupManager {
        id: manager
        z: 100
    }
}
