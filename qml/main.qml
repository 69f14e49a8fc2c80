import QtQuick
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

    // The error box: modal over the whole window, over every page and popup. Its OK
    // button, Escape and a press outside it close it.
    Item {
        id: errorPopup
        objectName: "errorPopup"
        anchors.fill: parent
        z: 1000
        visible: false

        readonly property bool opened: visible
        // Where the keyboard focus goes back to when the box closes.
        property Item focusBeforeOpen: null

        signal closed()

        function open() {
            if (visible)
                return
            focusBeforeOpen = mainWindow.activeFocusItem
            visible = true
            forceActiveFocus()
        }

        function close() {
            if (!visible)
                return
            const hadFocus = activeFocus
            visible = false
            if (hadFocus && focusBeforeOpen)
                focusBeforeOpen.forceActiveFocus()
            focusBeforeOpen = null
            closed()
        }

        onClosed: mainWindow.showNextError()
        Keys.onEscapePressed: close()

        // The shade over the window; it takes every press, hover and wheel turn.
        Rectangle {
            anchors.fill: parent
            color: Qt.rgba(0, 0, 0, 18 / 255)
        }

        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            hoverEnabled: true
            onPressed: errorPopup.close()
            onWheel: (wheel) => { wheel.accepted = true }
        }

        Rectangle {
            id: errorBox
            anchors.centerIn: parent
            // Centred to the fraction of a pixel, as the error box always was.
            anchors.alignWhenCentered: false
            width: Math.min(mainWindow.width * 0.6, 640)
            height: errorColumn.implicitHeight + 2 * errorColumn.y
            color: "#2a2d33"
            border.color: "#5a6270"
            radius: 8

            // Presses on the box stay in it.
            MouseArea {
                anchors.fill: parent
                acceptedButtons: Qt.AllButtons
                hoverEnabled: true
            }

            Column {
                id: errorColumn
                x: 24
                y: 24
                width: parent.width - 2 * x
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

                Rectangle {
                    id: errorOkButton
                    objectName: "errorOkButton"
                    anchors.right: parent.right
                    width: 120
                    height: 44
                    radius: 6
                    color: errorOkArea.pressed ? "#4a5260" : "#3a404b"
                    border.color: "#5a6270"

                    readonly property string text: "OK"
                    readonly property bool down: errorOkArea.pressed

                    signal clicked()

                    onClicked: errorPopup.close()

                    Text {
                        anchors.fill: parent
                        text: errorOkButton.text
                        color: "#ffffff"
                        font.pixelSize: 18
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }

                    MouseArea {
                        id: errorOkArea
                        anchors.fill: parent
                        onClicked: errorOkButton.clicked()
                    }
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
