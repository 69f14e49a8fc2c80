import QtQuick
import GuiSettingsSingleton 1.0
import "qrc:/"

// Stands in for the main window in the page tests: the window's names that pages and
// controls read (theme, scaling factors, popupMgr) and a main page that records each
// "User Permissions" alert it is asked to show. A test file makes it its root with
// the id mainWindow.
Item {
    width: 1024
    height: 713

    readonly property real widthScalingFactor: width / 2048
    readonly property real heightScalingFactor: height / 1426
    readonly property real stateTransitionTime: 0.25
    readonly property real cornerRadius: 10 * widthScalingFactor
    property bool connectionHelpOpen: false
    property ThemeCommon theme: ThemeLive {}
    property alias popupMgr: manager
    property alias mainPage: page

    Component.onCompleted: {
        GuiSettings.widthScalingFactor = widthScalingFactor
        GuiSettings.heightScalingFactor = heightScalingFactor
    }

    Item {
        id: page
        objectName: "mainPage"
        anchors.fill: parent
        visible: false
        property var blockedTexts: []
        signal userPermissionBlocked(string text)
        onUserPermissionBlocked: (text) => { blockedTexts = blockedTexts.concat([text]) }
    }

    PopupManager {
        id: manager
        z: 100
    }
}
