import QtQuick
import QtTest
import OvQml 1.0
import ConnectionInterfaceSingleton 1.0
import "qrc:/"

// The normal connection's pages against the program's own objects, offline.
PagesWindow {
    id: mainWindow

    ConnectionPages {
        id: pages
        mainPage: mainWindow.mainPage
        popupManager: mainWindow.popupMgr
    }

    TestCase {
        name: "OfflineSession"
        when: windowShown

        function init() {
            failOnWarning(/.?/)
        }

        readonly property var status: ConnectionInterface.connectionManager.normalConnection
        readonly property var machine: pages.uiConnectionStateMachine

        function test_offlineConnectsWithoutTheUserPage() {
            tryCompare(machine.disconnectedState, "active", true)
            verify(pages.loginPage.visible)
            const finder = status.unitFinderModel
            finder.model.currentIndex = finder.offlineModeIndex
            compare(pages.loginPage.selectedUnitName, "Offline")
            mouseClick(findChild(pages.loginPage, "connectButton"))
            tryCompare(machine, "isConnected", true)
            verify(machine.mainPageIsVisible)
            verify(!pages.loginPage.visible)
            verify(!pages.userSelectionPage.visible)
            verify(status.isOffline)
            verify(ConnectionInterface.connectionManager.primaryConnectionComplete)
            // The offline session itself completes: the connection reaches its
            // connected state on the chosen model's default show.
            tryCompare(status, "currentState", ConnectionInterfaceStateMachine.ConnectedState, 10000)
            // Offline a low time-to-live warning means nothing.
            ConnectionInterface.connectionManager.lowTTLWarningSignal(true)
            wait(50)
            verify(machine.connectedState.active)
            ConnectionInterface.connectionManager.lowTTLWarningSignal(false)

            // Leaving: the machine waits for the connection to come down, then shows
            // the console list again.
            status.logoutSignal()
            tryCompare(machine.disconnectedState, "active", true, 10000)
            verify(!machine.isConnected)
            verify(pages.loginPage.visible)
            verify(!ConnectionInterface.connectionManager.primaryConnectionComplete)
        }
    }
}
