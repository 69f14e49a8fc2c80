import QtQuick
import GuiSettingsSingleton 1.0
import "qrc:/"

// Stands in for the main window in the tests of this folder: the window's names that
// pages and controls read (theme, scaling factors, sizes, popupMgr) and a title bar that
// records each information message it is asked to show. A test file makes it its root
// with the id mainWindow.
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
    property ThemeCommon theme: ThemeEditor {}
    property alias popupMgr: manager
    property alias titleBar: bar

    onWidthScalingFactorChanged: GuiSettings.widthScalingFactor = widthScalingFactor
    onHeightScalingFactorChanged: GuiSettings.heightScalingFactor = heightScalingFactor
    Component.onCompleted: {
        GuiSettings.widthScalingFactor = widthScalingFactor
        GuiSettings.heightScalingFactor = heightScalingFactor
    }

    Rectangle {
        anchors.fill: parent
        color: theme.backgroundColor
    }

    QtObject {
        id: bar
        property var messages: []
        function showInformationMessage(text, colour) {
            messages = messages.concat([{ text: text, colour: colour === undefined ? "" : colour }])
        }
    }

    PopupManager {
        id: manager
        z: 100
    }
}
