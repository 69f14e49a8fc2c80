import QtQuick
import QtQuick.Controls
import QtQuick.Window
import "connection"

Window {
    id: mainWindow
    width: 1280
    height: 800
    visible: true
    title: "TZ-Stagio"
    color: "#1b1d21"

    Text {
        anchors.centerIn: parent
        text: "TZ-Stagio"
        color: "#d8dde6"
        font.pixelSize: 32
    }

    // Every errorMessage of the application object, shown one at a time in the
    // order they came.
    property var pendingErrors: []

    function showError(titleText, messageText) {
        pendingErrors.push({ title: titleText, text: messageText })
        if (!errorPopup.opened && !errorPopup.visible)
            showNextError()
    }

    function showNextError() {
        if (pendingErrors.length === 0)
            return
        const next = pendingErrors.shift()
        errorTitle.text = next.title
        errorText.text = next.text
        errorPopup.open()
    }

    Connections {
        target: typeof application !== "undefined" ? application : null
        function onErrorMessage(titleText, messageText) {
            mainWindow.showError(titleText, messageText)
        }
    }

    Popup {
        id: errorPopup
        objectName: "errorPopup"
        anchors.centerIn: parent
        width: Math.min(mainWindow.width * 0.6, 640)
        modal: true
        focus: true
        padding: 24
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        onClosed: mainWindow.showNextError()

        background: Rectangle {
            color: "#2a2d33"
            border.color: "#5a6270"
            radius: 8
        }

        contentItem: Column {
            spacing: 16

            Text {
                id: errorTitle
                objectName: "errorTitle"
                width: parent.width
                color: "#ffffff"
                font.pixelSize: 24
                font.bold: true
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
            }

            Text {
                id: errorText
                objectName: "errorText"
                width: parent.width
                color: "#d8dde6"
                font.pixelSize: 18
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
            }

            Button {
                id: errorOkButton
                objectName: "errorOkButton"
                anchors.right: parent.right
                width: 120
                height: 44
                text: "OK"
                onClicked: errorPopup.close()

                background: Rectangle {
                    radius: 6
                    color: errorOkButton.down ? "#4a5260" : "#3a404b"
                    border.color: "#5a6270"
                }
                contentItem: Text {
                    text: errorOkButton.text
                    color: "#ffffff"
                    font.pixelSize: 18
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
            }
        }
    }

    // The pages of the normal connection: the console list, the login and the
    // connection failures. The main page shows while the connection machine says so.
    ConnectionPages {
        id: connectionPages
        objectName: "connectionPages"
        mainPage: typeof mainPage !== "undefined" ? mainPage : null
        popupManager: typeof popupMgr !== "undefined" ? popupMgr : null
        connectionHelpOpen: mainWindow.connectionHelpOpen === true
        visible: !uiConnectionStateMachine.mainPageIsVisible
        onHelpRequested: {
            if (typeof helpPage !== "undefined" && helpPage)
                helpPage.openHelp()
        }
    }

    Binding {
        target: connectionPages.mainPage
        property: "visible"
        value: connectionPages.uiConnectionStateMachine.mainPageIsVisible
        when: connectionPages.mainPage !== null
    }

    // While the console is silent, over the main page or over the user selection.
    ConnectionWarningPage {
        objectName: "connectionWarningOverlay"
        anchors.fill: parent
        visible: connectionPages.uiConnectionStateMachine.connectionWarningState.active
    }

    ConnectionWarningPage {
        objectName: "preAuthenticatedWarningOverlay"
        anchors.fill: parent
        visible: connectionPages.uiConnectionStateMachine.preAuthenticatedConnectionWarningState.active
    }
}
