import QtQuick
import QtTest
import OvQml 1.0
import ConnectionInterfaceSingleton 1.0
import "../../../qml/connection"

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

            // Leaving: the connection is cancelled and the machine returns to the
            // console list once the connection is down.
            status.logoutSignal()
            verify(machine.waitingForDisconnectState.active)
            status.cancelConnectionAttempt()
            tryCompare(machine.disconnectedState, "active", true, 15000)
            verify(!machine.isConnected)
            verify(pages.loginPage.visible)
            verify(!ConnectionInterface.connectionManager.primaryConnectionComplete)
        }
    }
}
