import QtQuick
import GuiSettingsSingleton 1.0
import ConnectionInterfaceSingleton 1.0

// The pages of one connection and the machine that chooses among them.
Item {
    id: pages

    property var mainPage: null
    property bool isPrimaryConnection: true
    property var connectionStatus: ConnectionInterface.connectionManager.normalConnection
    property alias uiConnectionStateMachine: machine
    property bool isModal: false
    property string modalText: ""
    property bool isPush: false
    property real stateTransitionTime: GuiSettings.stateTransitionTime
    property var popupManager: null
    property bool connectionHelpOpen: false
    property bool startInConnectingState: false

    property alias loginPage: loginPage
    property alias userSelectionPage: userSelectionPage
    property alias connectingPage: connectingPage
    property alias failedToConnectPage: failedToConnectPage
    property alias connectionFailedPage: connectionFailedPage

    signal helpRequested()
    signal importPreviousSettingsRequested()

    anchors.fill: parent

    SafeArea {
        id: safeArea
        anchors.fill: parent
        color: "transparent"

        UIConnectionStateMachine {
            id: machine
            mainPage: pages.mainPage
            connectingPage: connectingPage
            userSelectionPage: userSelectionPage
            failedToConnectPage: failedToConnectPage
            connectionFailedPage: connectionFailedPage
            connectionStatus: pages.connectionStatus
            isPrimaryConnection: pages.isPrimaryConnection
            popupManager: pages.popupManager
            startInConnectingState: pages.startInConnectingState
        }

        LoginPage {
            id: loginPage
            objectName: "loginPage"
            anchors.fill: parent
            visible: machine.disconnectedState.active
            connectionStatus: pages.connectionStatus
            isModal: pages.isModal
            modalText: pages.modalText
            stateTransitionTime: pages.stateTransitionTime
            connectionHelpOpen: pages.connectionHelpOpen
            onHelpRequested: pages.helpRequested()
            onImportPreviousSettingsRequested: pages.importPreviousSettingsRequested()
        }

        ConnectingPage {
            id: connectingPage
            objectName: "connectingPage"
            anchors.fill: parent
            visible: machine.connectingState.active
            focus: visible
            stateTransitionTime: pages.stateTransitionTime
            Keys.onBackPressed: (event) => { event.accepted = true }
            onVisibleChanged: if (visible) forceActiveFocus()
        }

        UserSelectionPage {
            id: userSelectionPage
            objectName: "userSelectionPage"
            anchors.fill: parent
            visible: false
            connectionStatus: pages.connectionStatus
            loginPageObject: loginPage
            isModal: pages.isModal
            modalText: pages.modalText
            isPush: pages.isPush
            stateTransitionTime: pages.stateTransitionTime
        }

        FailedToConnectPage {
            id: failedToConnectPage
            objectName: "failedToConnectPage"
            anchors.fill: parent
            visible: machine.failedToConnectState.active
            focus: visible
            connectionStatus: pages.connectionStatus
            onVisibleChanged: if (visible) forceActiveFocus()
        }

        ConnectionFailedPage {
            id: connectionFailedPage
            objectName: "connectionFailedPage"
            anchors.fill: parent
            visible: machine.connectionFailureState.active
            focus: visible
            onVisibleChanged: if (visible) forceActiveFocus()
        }
    }
}
