import QtQuick
import OvQml 1.0
import GuiSettingsSingleton 1.0
import ConnectionInterfaceSingleton 1.0

// What every user selection page shares: the login, the automatic login, the checks
// of the remembered login and the alerts.
//
// Passwords are only ever checked by the user-permission manager in C++; the
// remembered login's password stays there too.
Item {
    id: common

    property bool showMissingUserAlert: false
    property string missingUserAlertText: ""
    property bool isModal: false
    property string modalText: ""
    property bool isPush: false
    property string loggedInAs: ""
    property int alertBoxSmallFontPixelSize: GuiSettings.fontSettings.largeHeightCentricPixelSize
    property int alertBoxNormalFontPixelSize: GuiSettings.fontSettings.largeHeightCentricPixelSize
    property var connectionStatus: null
    property var loginPageObject: null
    readonly property int syncPermission: isPush ? QtUserPermissionManager.USER_PERMISSION_DATASYNC_PUSH
                                                 : QtUserPermissionManager.USER_PERMISSION_DATASYNC_PULL

    // The users to choose from (the menu the user list shows), given by the derived
    // page, which also declares the user list, the password field and the "Remember Me?"
    // box and hands them in. The login logic reads the users from the menu, so it works
    // while the list is not made.
    property var userMenu: null
    property var userList: null
    property var passwordField: null
    property var rememberMeBox: null
    property bool passwordBoxEnabled: true

    readonly property var manager: ConnectionInterface.userPermissionManager
    readonly property var remembered: ConnectionInterface.connectionManager.remembered
    readonly property int requiredPermission: isModal ? syncPermission : manager.appPermission
    readonly property int rememberedId: remembered.userID
    readonly property bool rememberedIdValid: rememberedId >= 0 && connectionStatus !== null
        && connectionStatus.isHostRemebered(connectionStatus.hostIPAddress)

    property alias selectedUserUserPermission: selectedUserPermission
    property alias cachedUserUserPermission: cachedUserPermission
    property alias invalidPassword: invalidPasswordAlert
    property alias requiredPassword: requiredPasswordAlert
    property alias noSyncPermissionAlert: noPermissionAlert
    property alias cachedUserInsufficientPermissionAlert: cachedUserPermissionAlert

    signal userSelectedSignal()
    signal cancelledSignal()

    // Read afresh on every use: a new user table can replace the entries under an
    // unchanged index.
    function currentUserEntry() {
        if (!userMenu)
            return null
        const index = userMenu.currentIndex
        const items = userMenu.items
        return index >= 0 && index < items.count ? items.get(index) : null
    }

    Connections {
        target: common.manager
        function onSyncCompleteSignal() { common.validateUserSelection() }
    }

    QmlUserPermission {
        id: selectedUserPermission
        manager: common.manager
        permission: common.requiredPermission
        userId: common.userMenu && common.userMenu.itemAtCurrentIndex ? common.userMenu.itemAtCurrentIndex.value : 0
    }

    QmlUserPermission {
        id: cachedUserPermission
        manager: common.manager
        permission: common.requiredPermission
        userId: common.rememberedIdValid ? common.rememberedId : 0
        enabled: common.connectionStatus !== null && !common.connectionStatus.isOffline && common.rememberedIdValid
    }

    // The permission objects follow a change of user one event later; a decision
    // asks the manager itself, so it never acts on a stale answer.
    function userAllowed(userId) {
        return manager.isAllowed(userId, [requiredPermission])
    }

    function passwordMatches(userId, password) {
        if (userId < 0 || userId > 10)
            return false
        return manager.passwordMatches(userId, password)
    }

    // Typographic quotes and dashes that keyboards put in place of the plain ones.
    function normalisedPassword(text) {
        return text.replace(/[\u2018\u2019]/g, "'").replace(/\u2013/g, "---").replace(/\u2014/g, "--")
    }

    function hostIsRemembered() {
        return connectionStatus !== null && connectionStatus.isHostRemebered(connectionStatus.hostIPAddress)
    }

    function validateUserSelection() {
        const entry = currentUserEntry()
        if (!entry) {
            passwordBoxEnabled = false
            return
        }
        const id = entry.value !== undefined ? entry.value : 0
        passwordBoxEnabled = !passwordMatches(id, "")
    }

    function attemptLogin() {
        const entry = currentUserEntry()
        const password = normalisedPassword(passwordField ? passwordField.text : "")
        if (passwordField)
            passwordField.text = ""
        if (!entry) {
            console.warn("attemptLogin() - no user to log in")
            return
        }
        const address = loginPageObject ? loginPageObject.selectedIPAddress : ""
        const id = entry.value
        const name = entry.buttonText
        if (!userAllowed(id)) {
            showNoSyncPermissionAlert()
        } else if (manager.login(id, password)) {
            if (rememberMeBox && rememberMeBox.checked)
                remembered.init(address, name, id, password)
            loggedInAs = name
            userSelectedSignal()
        } else if (password !== "") {
            showInvalidPasswordAlert()
        } else {
            showRequiredPasswordAlert()
        }
    }

    function validateCachedUser() {
        showMissingUserAlert = false
        if (!hostIsRemembered()) {
            clearRememberMe()
            return
        }
        const id = remembered.userID
        if (!manager.isActiveUser(id)) {
            missingUserAlertText = "Could not find user : " + remembered.userName
            clearRememberMe()
            showMissingUserAlert = true
        } else if (!manager.rememberedPasswordMatches(remembered)) {
            showInvalidPasswordAlert()
            clearRememberMe()
        } else if (!cachedUserAllowed()) {
            showCachedUserInsufficientPermissionAlert()
            clearRememberMe()
        }
    }

    function cachedUserAllowed() {
        if (connectionStatus && connectionStatus.isOffline)
            return true
        return userAllowed(remembered.userID)
    }

    function clearRememberMe() {
        if (rememberMeBox)
            rememberMeBox.checked = false
        remembered.clear()
    }

    function autoLogin() {
        return hostIsRemembered() && manager.isActiveUser(remembered.userID) && cachedUserAllowed()
            && manager.rememberedPasswordMatches(remembered)
    }

    // Logs the remembered user in; the state machine calls it when autoLogin() holds.
    function loginRemembered() {
        if (!manager.loginRemembered(remembered))
            return false
        loggedInAs = remembered.userName
        return true
    }

    function singleUserNoPasswordSkipLogin() {
        const model = userMenu ? userMenu.items : null
        if (!model || model.count !== 1)
            return false
        const entry = model.get(0)
        const id = entry.value
        if (!passwordMatches(id, "") || !userAllowed(id) || !manager.login(id, ""))
            return false
        loggedInAs = entry.buttonText
        userSelectedSignal()
        return true
    }

    function showAlert(alert) {
        alert.state = "shown"
        alert.forceActiveFocus()
    }

    function permissionText(permission) {
        const texts = manager.permissionStrings
        return permission >= 0 && permission < texts.length ? texts[permission] : ""
    }

    function showNoSyncPermissionAlert() {
        noPermissionAlert.line2Text = permissionText(requiredPermission)
        showAlert(noPermissionAlert)
    }

    function showCachedUserInsufficientPermissionAlert() {
        cachedUserPermissionAlert.line2Text = permissionText(requiredPermission)
        showAlert(cachedUserPermissionAlert)
    }

    function showInvalidPasswordAlert() {
        showAlert(invalidPasswordAlert)
    }

    function showRequiredPasswordAlert() {
        showAlert(requiredPasswordAlert)
    }

    readonly property string permissionAlertHeading:
        "<b>User Permissions</b><br><br>Current user does not have<br>permission to modify this setting:"

    UserSelectionAlert {
        id: noPermissionAlert
        objectName: "noPermissionAlert"
        alertSmallPixelSize: common.alertBoxSmallFontPixelSize
        alertNormalPixelSize: common.alertBoxNormalFontPixelSize
        line1Text: common.permissionAlertHeading
        boxWidthFraction: 0.5
    }

    UserSelectionAlert {
        id: cachedUserPermissionAlert
        objectName: "cachedUserPermissionAlert"
        alertSmallPixelSize: common.alertBoxSmallFontPixelSize
        alertNormalPixelSize: common.alertBoxNormalFontPixelSize
        line1Text: common.permissionAlertHeading
        boxWidthFraction: 0.5
    }

    UserSelectionAlert {
        id: invalidPasswordAlert
        objectName: "invalidPasswordAlert"
        alertSmallPixelSize: common.alertBoxSmallFontPixelSize
        alertNormalPixelSize: common.alertBoxNormalFontPixelSize
        line1Text: "Invalid Password"
        line2Text: "An incorrect password was entered for this user."
    }

    UserSelectionAlert {
        id: requiredPasswordAlert
        objectName: "requiredPasswordAlert"
        alertSmallPixelSize: common.alertBoxSmallFontPixelSize
        alertNormalPixelSize: common.alertBoxNormalFontPixelSize
        line1Text: "Password Required"
        line2Text: "Please enter a valid password"
    }
}
