import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Window
import GuiSettingsSingleton 1.0

Window {
    id: mainWindow
    x: 100
    y: 100
    width: 960
    height: 540
    minimumWidth: 640
    minimumHeight: 480
    visible: true
    title: "TZ-Stagio"
    color: "#1b1d21"

    // Every size of the user interface derives from the design size 2048 x 1426; pages
    // and controls read these by name.
    readonly property real widthScalingFactor: width / 2048
    readonly property real heightScalingFactor: height / 1426
    readonly property real stateTransitionTime: 0.25
    readonly property real cornerRadius: 10 * widthScalingFactor
    readonly property int horizontalGap: Math.round(10 * widthScalingFactor)
    readonly property int verticalGap: Math.round(10 * heightScalingFactor)
    readonly property int buttonHeight: Math.round(70 * heightScalingFactor)
    readonly property int buttonWidth: Math.round(200 * widthScalingFactor)
    property bool connectionHelpOpen: false
    property ThemeCommon theme: liveTheme

    readonly property ThemeLive liveTheme: ThemeLive {}
    readonly property ThemeEditor editorTheme: ThemeEditor {}

    onWidthScalingFactorChanged: GuiSettings.widthScalingFactor = widthScalingFactor
    onHeightScalingFactorChanged: GuiSettings.heightScalingFactor = heightScalingFactor
    Component.onCompleted: {
        GuiSettings.widthScalingFactor = widthScalingFactor
        GuiSettings.heightScalingFactor = heightScalingFactor
    }

    Text {
        anchors.centerIn: parent
        text: "TZ-Stagio"
        color: "#d8dde6"
        font.pixelSize: 32
    }

    Item {
        id: mainPage
        objectName: "mainPage"
        anchors.fill: parent
        visible: false

        // A control refused a change because the current user lacks the permission.
        signal userPermissionBlocked(string text)

        onUserPermissionBlocked: (text) => {
            popupMgr.createPopup(permissionAlert, {
                line1Text: "<b>User Permissions</b><br><br>Current user does not have<br>permission to modify this setting:",
                line2Text: text,
                boxWidthFraction: 0.5,
                boxHeightFraction: 0.3,
                state: "shown"
            })
        }

        Component {
            id: permissionAlert
            AlertDialog {
                font.family: GuiSettings.fontSettings.normalFamily
                onClosed: closePopup()
            }
        }
    }

    // The platform's notifications, above the pages and below the popups.
    NotificationBubble {
        id: notificationBubble
        objectName: "notificationBubble"
        z: 99
        anchors.horizontalCenter: parent.horizontalCenter
        width: 0.6 * mainWindow.width
        height: 0.1 * mainWindow.height
        notificationTitle: "<b>Stagio Notification</b>"
        notificationTextColor: "white"
        color: "#AA000000"
        border.color: "#FAFAFA"
        border.width: 2 * mainWindow.widthScalingFactor
        radius: 0
    }

    PopupManager {
        id: popupMgr
        objectName: "popupMgr"
        z: 100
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

    Controls.Popup {
        id: errorPopup
        objectName: "errorPopup"
        anchors.centerIn: parent
        width: Math.min(mainWindow.width * 0.6, 640)
        modal: true
        focus: true
        padding: 24
        closePolicy: Controls.Popup.CloseOnEscape | Controls.Popup.CloseOnPressOutside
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

            Controls.Button {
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

        // While a quick connect brings the session back, for instance after an editor sync.
        ConnectionWarningPage {
            objectName: "reestablishingNotice"
            anchors.fill: parent
            color: "transparent"
            text: "Re-establishing Stagio connection"
            visible: connectionPages.uiConnectionStateMachine.quickConnectingState.active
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
