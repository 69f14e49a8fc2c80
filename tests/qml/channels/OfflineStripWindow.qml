import QtQuick
import QtTest
import OvQml 1.0
import ConnectionInterfaceSingleton 1.0
import "qrc:/"
import "../pages"

// The page tests' main window with the connection pages, for the strip tests: a test
// calls startOffline() from its initTestCase() to have valid channel objects.
PagesWindow {
    id: window

    readonly property var status: ConnectionInterface.connectionManager.normalConnection
    readonly property var channelManager: ConnectionInterface.channelManager

    function startOffline(testCase) {
        testCase.tryCompare(pages.uiConnectionStateMachine.disconnectedState, "active", true)
        const finder = status.unitFinderModel
        finder.model.currentIndex = finder.offlineModeIndex
        testCase.mouseClick(testCase.findChild(pages.loginPage, "connectButton"))
        testCase.tryCompare(status, "currentState", ConnectionInterfaceStateMachine.ConnectedState, 15000)
        testCase.tryVerify(() => channelManager.inputChannels.get(0).isValid, 5000)
        pages.visible = false
    }

    ConnectionPages {
        id: pages
        mainPage: window.mainPage
        popupManager: window.popupMgr
    }
}
