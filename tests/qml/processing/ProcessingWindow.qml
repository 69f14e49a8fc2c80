import QtQuick
import GuiSettingsSingleton 1.0
import "qrc:/"

// Stands in for the main window around the processing page: the names the page and its
// controls read from the window (theme, scaling factors, sizes, popupMgr, mainPage). A
// test file makes it its root with the id mainWindow. 1024 x 708 gives the page's own
// factors of 0.5.
Item {
    width: 1024
    height: 708

    readonly property real widthScalingFactor: width / 2048
    readonly property real heightScalingFactor: height / 1416
    readonly property real stateTransitionTime: 0.25
    readonly property real cornerRadius: 10 * widthScalingFactor
    readonly property int horizontalGap: Math.round(10 * widthScalingFactor)
    readonly property int verticalGap: Math.round(10 * heightScalingFactor)
    readonly property int buttonHeight: Math.round(70 * heightScalingFactor)
    readonly property int buttonWidth: Math.round(200 * widthScalingFactor)
    property bool isResizing: false
    property ThemeCommon theme: ThemeLive {}
    property alias popupMgr: manager
    property alias mainPage: page

    Rectangle {
        anchors.fill: parent
        color: theme.backgroundColor
    }

    Item {
        id: page
        objectName: "mainPage"
        anchors.fill: parent
        property var blockedTexts: []
        signal userPermissionBlocked(string text)
        onUserPermissionBlocked: (text) => blockedTexts.push(text)
    }

    PopupManager {
        id: manager
        z: 100
    }
}
