import QtQuick
import GuiSettingsSingleton 1.0

// The console's active users, the password box, "Remember Me?", "Back" and "Log In".
// The controls are made the first time the page shows, or when contentMade is set, and
// kept from then on: a start that never logs in to a console does not make them, and
// the logins that skip the page (the remembered user, a single user without a password)
// need only the users' menu.
UserSelectionCommon {
    id: page

    property real stateTransitionTime: 0
    // The "Remember Me?" box; null until the controls are made.
    readonly property var rememberMe: controls.item ? controls.item.rememberMe : null
    readonly property real loginHeight: loginPageObject && loginPageObject.height > 0 ? loginPageObject.height
                                                                                      : height
    property alias contentMade: controls.active

    userMenu: page.manager.userNameModel
    userList: controls.item ? controls.item.userList : null
    passwordField: controls.item ? controls.item.passwordField : null
    rememberMeBox: rememberMe

    focus: visible
    onVisibleChanged: {
        if (visible)
            contentMade = true
        if (userList)
            userList.userSelected = false
        invalidPassword.state = "hidden"
        requiredPassword.state = "hidden"
        validateUserSelection()
        if (visible)
            forceActiveFocus()
    }

    Keys.onPressed: (event) => {
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
            if (visible && controls.item && controls.item.logInEnabled)
                attemptLogin()
            event.accepted = true
        } else if (event.key === Qt.Key_Up) {
            if (userList)
                userList.decrementIndex()
            event.accepted = true
        } else if (event.key === Qt.Key_Down) {
            if (userList)
                userList.incrementIndex()
            event.accepted = true
        }
    }

    MadeWhenShown {
        id: controls
        sourceComponent: Item {
            readonly property alias userList: userPicker
            readonly property alias passwordField: passwordInput
            readonly property alias rememberMe: rememberMeCheckbox
            readonly property bool logInEnabled: logInButton.enabled

            Text {
                objectName: "modalText"
                visible: page.isModal
                text: page.modalText
                color: "white"
                anchors.horizontalCenter: userPanel.horizontalCenter
                anchors.bottom: userPanel.top
                anchors.bottomMargin: 0.05 * page.loginHeight
                font.family: GuiSettings.fontSettings.normalFamily
                font.pixelSize: GuiSettings.fontSettings.veryLargePixelSize
            }

            Rectangle {
                id: userPanel
                y: 0.258 * page.loginHeight
                width: 0.4 * page.loginHeight
                height: 0.3 * page.loginHeight
                anchors.horizontalCenter: parent.horizontalCenter
                color: "white"
                radius: 20 / 1344 * page.loginHeight
                border.width: 5 / 1344 * page.loginHeight
                border.color: "black"

                PickerList {
                    id: userPicker
                    objectName: "userList"
                    property bool userSelected: false
                    anchors.fill: parent
                    anchors.margins: parent.border.width
                    color: "transparent"
                    border.width: 0
                    menuModel: page.userMenu
                    itemHeight: height / 4
                    selectionColor: "black"
                    transitionColorNear: "grey"
                    transitionColorFar: "#eeeeee"
                    fontPixelSize: GuiSettings.fontSettings.largePixelSize
                    onPicked: userSelected = true
                    onCurrentIndexChanged: {
                        passwordInput.text = ""
                        page.validateUserSelection()
                    }
                    onCountChanged: page.validateUserSelection()
                }
            }

            Text {
                id: passwordLabel
                text: "User Password"
                color: "white"
                anchors.horizontalCenter: passwordBox.horizontalCenter
                anchors.bottom: passwordBox.top
                anchors.bottomMargin: 0.1 * passwordBox.height
                font.family: GuiSettings.fontSettings.normalFamily
                font.pixelSize: GuiSettings.fontSettings.largePixelSize
            }

            Rectangle {
                id: passwordBox
                objectName: "passwordBox"
                anchors.top: userPanel.bottom
                anchors.topMargin: Math.max(80 * GuiSettings.heightScalingFactor, passwordLabel.font.pixelSize)
                anchors.left: userPanel.left
                width: userPanel.width
                height: 0.06 * page.loginHeight
                radius: 20 / 1344 * page.loginHeight
                border.width: 5 / 1344 * page.loginHeight
                border.color: "black"
                color: "white"
                enabled: page.passwordBoxEnabled
                opacity: enabled ? 1.0 : 0.2

                TextInput {
                    id: passwordInput
                    objectName: "passwordInput"
                    anchors.fill: parent
                    anchors.leftMargin: 10 * GuiSettings.widthScalingFactor
                    anchors.rightMargin: 10 * GuiSettings.widthScalingFactor
                    verticalAlignment: TextInput.AlignVCenter
                    color: "black"
                    clip: true
                    echoMode: TextInput.Password
                    inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
                    font.family: GuiSettings.fontSettings.normalFamily
                    font.pixelSize: GuiSettings.fontSettings.largePixelSize
                    onAccepted: focus = false
                }
            }

            TZCheckbox {
                id: rememberMeCheckbox
                objectName: "rememberMe"
                anchors.top: passwordBox.bottom
                anchors.topMargin: 48 * GuiSettings.heightScalingFactor
                anchors.horizontalCenter: parent.horizontalCenter
                height: 48 * GuiSettings.heightScalingFactor
                text: "Remember Me?"
                color: "white"
                checkIndicator: "qrc:/CheckboxTick"
                font.family: GuiSettings.fontSettings.normalFamily
                font.pixelSize: GuiSettings.fontSettings.veryLargePixelSize
                onCheckedChanged: if (!checked) page.remembered.clear()
            }

            Text {
                objectName: "missingUserText"
                visible: page.showMissingUserAlert
                text: page.missingUserAlertText
                color: "orange"
                anchors.horizontalCenter: parent.horizontalCenter
                y: (rememberMeCheckbox.y + rememberMeCheckbox.height + backButton.y - height) / 2
                font.family: GuiSettings.fontSettings.normalFamily
                font.pixelSize: GuiSettings.fontSettings.largePixelSize
            }

            StandardButton {
                id: backButton
                objectName: "backButton"
                x: 0.15 * page.width
                y: 0.85 * page.height
                width: 200 / 1344 * page.height
                height: 100 / 1344 * page.height
                radius: 10 * GuiSettings.widthScalingFactor
                text: "Back"
                fontFamily: GuiSettings.fontSettings.normalFamily
                fontPixelSize: GuiSettings.fontSettings.largePixelSize
                onPressedSignal: page.cancelledSignal()
            }

            StandardButton {
                id: logInButton
                objectName: "logInButton"
                anchors.horizontalCenter: parent.horizontalCenter
                y: 0.85 * page.height
                width: 200 / 1344 * page.height
                height: 100 / 1344 * page.height
                radius: 10 * GuiSettings.widthScalingFactor
                text: "Log In"
                fontFamily: GuiSettings.fontSettings.normalFamily
                fontPixelSize: GuiSettings.fontSettings.largePixelSize
                opacity: page.selectedUserUserPermission.isAllowed ? 1 : 0.5
                onPressedSignal: page.attemptLogin()
            }
        }
    }
}
