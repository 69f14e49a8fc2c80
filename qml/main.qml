import QtQuick
import QtQuick.Window
import OvQml 1.0
import IOSWebView 1.0
import GuiSettingsSingleton 1.0
import MainActivitySingleton 1.0
import ConnectionInterfaceSingleton 1.0
import PersistentLocalSettingsSingleton 1.0

// The application's one window. From bottom to top: the connection and login pages, the
// main page (title bar and one content page), the help page of the mobile platforms, the
// notification bubble, the popup manager, the connection warning and, on the mobile
// platforms only, the agreement page. Pages and controls reach its objects by their ids
// and read its sizes by name.
Window {
    id: mainWindow
    x: 100
    y: 100
    width: 960
    height: 540
    minimumWidth: 640
    minimumHeight: 480
    visible: !waitsForMainPage
    title: "TZ Stagio"
    color: theme.backgroundColor

    // Every size of the user interface derives from the design size 2048 x 1426.
    readonly property int implicitWidth: 2048
    readonly property int implicitHeight: 1426
    readonly property real widthScalingFactor: width / implicitWidth
    readonly property real heightScalingFactor: height / implicitHeight
    readonly property real stateTransitionTime: 0.25
    readonly property real cornerRadius: 10 * widthScalingFactor
    readonly property int horizontalGap: Math.round(10 * widthScalingFactor)
    readonly property int verticalGap: Math.round(10 * heightScalingFactor)
    readonly property int buttonHeight: Math.round(70 * heightScalingFactor)
    readonly property int buttonWidth: Math.round(200 * widthScalingFactor)
    // The platform's safe-area margins, read once at creation (0 on the desktop).
    property int topMargin: 0
    property int bottomMargin: 0
    property bool connectionHelpOpen: false
    // Set by every change of the window's size until 40 ms after the last one; views
    // that are expensive to draw hide meanwhile.
    property bool isResizing: false
    // Set by a start that goes straight to the offline session: the window shows once
    // the main page does, so its first frame is the page the user waits for, whole, and
    // not the connection pages on the way. A failure page, or 3 s without either, shows
    // it as well.
    property bool waitsForMainPage: false
    readonly property bool connectionPageAsks: mainConnectionPages.failedToConnectPage.visible
                                               || mainConnectionPages.connectionFailedPage.visible
                                               || mainConnectionPages.userSelectionPage.visible
    onConnectionPageAsksChanged: if (connectionPageAsks) waitsForMainPage = false

    // The help shows inside the window and the agreement page exists only on the
    // mobile platforms; every desktop build opens the help in the desktop's viewer.
    readonly property bool isMobilePlatform: Qt.platform.os === "android" || Qt.platform.os === "ios"

    readonly property var connectionManager: ConnectionInterface.connectionManager
    readonly property var normalConnection: connectionManager ? connectionManager.normalConnection : null
    readonly property bool offlineMode: connectionManager ? connectionManager.offlineMode === true : false

    readonly property ThemeLive liveTheme: ThemeLive {}
    readonly property ThemeEditor editorTheme: ThemeEditor {}
    // The editor's colours only on the main page of an offline session; the connection
    // pages keep the live ones.
    readonly property Theme theme: offlineMode && mainPage.visible ? editorTheme : liveTheme

    onWidthScalingFactorChanged: GuiSettings.widthScalingFactor = widthScalingFactor
    onHeightScalingFactorChanged: GuiSettings.heightScalingFactor = heightScalingFactor
    onWidthChanged: sizeChanged()
    onHeightChanged: sizeChanged()

    function sizeChanged() {
        update()
        isResizing = true
        resizeTimer.restart()
    }

    function updateMetersEnabled() {
        const metering = PersistentLocalSettings.offlineMetering
        GuiSettings.metersEnabled = !offlineMode || (metering !== null && metering.value === true)
    }

    // An error of the application object, as an alert of its own.
    function showError(titleText, messageText) {
        popupMgr.createPopup(windowAlert, {
            line1Text: titleText,
            line2Text: messageText,
            boxWidthFraction: 0.5,
            boxHeightFraction: 0.3,
            state: "shown"
        })
    }

    function applyFonts() {
        if (normalFont.status === FontLoader.Ready)
            GuiSettings.fontSettings.normalFamily = normalFont.font.family
        if (digitalFont.status === FontLoader.Ready)
            GuiSettings.fontSettings.digitalFamily = digitalFont.font.family
    }

    Component.onCompleted: {
        // The desktop always restores the geometry the settings keep.
        x = PersistentLocalSettings.windowX
        y = PersistentLocalSettings.windowY
        width = PersistentLocalSettings.windowWidth
        height = PersistentLocalSettings.windowHeight
        PersistentLocalSettings.restoreWindowState()
        const margins = GuiSettings.safeAreaMargins(mainWindow)
        topMargin = margins.top
        bottomMargin = margins.bottom
        GuiSettings.widthScalingFactor = widthScalingFactor
        GuiSettings.heightScalingFactor = heightScalingFactor
        applyFonts()
        updateMetersEnabled()
    }

    Timer {
        objectName: "mainPageWaitTimer"
        interval: 3000
        running: mainWindow.waitsForMainPage
        onTriggered: mainWindow.waitsForMainPage = false
    }

    Timer {
        id: resizeTimer
        interval: 40
        onTriggered: mainWindow.isResizing = false
    }

    FontLoader {
        id: normalFont
        source: "qrc:/opensans"
        onStatusChanged: mainWindow.applyFonts()
    }

    FontLoader {
        id: digitalFont
        source: "qrc:/digital7"
        onStatusChanged: mainWindow.applyFonts()
    }

    Connections {
        target: mainWindow.connectionManager
        ignoreUnknownSignals: true
        function onOfflineModeChanged() { mainWindow.updateMetersEnabled() }
        // What pages remember of the session's views starts over with the next one.
        function onCleanupSignal() {
            if (typeof DataCache !== "undefined" && DataCache)
                DataCache.resetDataCache()
        }
    }

    Connections {
        target: PersistentLocalSettings.offlineMetering
        function onValueChanged() { mainWindow.updateMetersEnabled() }
    }

    Connections {
        target: ConnectionInterface.application
        function onErrorMessage(titleText, messageText) { mainWindow.showError(titleText, messageText) }
    }

    // A help file that is missing or that the desktop would not open.
    Connections {
        target: MainActivity
        function onHelpUnavailable(titleText, messageText) { mainWindow.showError(titleText, messageText) }
    }

    Component {
        id: windowAlert
        AlertDialog {
            font.family: GuiSettings.fontSettings.normalFamily
            onClosed: closePopup()
        }
    }

    // The pages of the normal connection: the console list, the login and the
    // connection failures. The main page shows while the connection machine says so.
    ConnectionPages {
        id: mainConnectionPages
        objectName: "connectionPages"
        mainPage: mainPage
        popupManager: popupMgr
        connectionHelpOpen: mainWindow.connectionHelpOpen
        visible: !uiConnectionStateMachine.mainPageIsVisible
        onHelpRequested: helpPage.openHelp()

        // While a quick connect brings the session back, for instance after an editor sync.
        ConnectionWarningPage {
            objectName: "reestablishingNotice"
            anchors.fill: parent
            color: "transparent"
            text: "Re-establishing Stagio connection"
            visible: mainConnectionPages.uiConnectionStateMachine.quickConnectingState.active
        }
    }

    Item {
        id: mainPage
        objectName: "mainPage"
        anchors.fill: parent
        visible: mainConnectionPages.uiConnectionStateMachine.mainPageIsVisible

        readonly property int selectedPage: ConnectionInterface.menu ? ConnectionInterface.menu.selectedPage
                                                                     : MenuManager.Processing
        property alias topLevelPopupRectangle: topLevelPopupRectangle
        // What the page shows is made the first time it shows, or when this is set, and
        // kept from then on.
        property alias contentMade: contentLoader.active

        // A control refused a change because the current user lacks the permission.
        signal userPermissionBlocked(string text)

        onUserPermissionBlocked: (text) => {
            popupMgr.createPopup(windowAlert, {
                line1Text: "<b>User Permissions</b><br><br>Current user does not have<br>permission to modify this setting:",
                line2Text: text,
                boxWidthFraction: 0.5,
                boxHeightFraction: 0.3,
                state: "shown"
            })
        }

        // Where a menu opened at the pointer goes: at the last press, in the upper half
        // of the page when the press was in the lower half.
        function pointerPlacement() {
            const position = Qt.point(cursor.pressX, cursor.pressY)
            return { showInTopRegion: position.y >= mainPage.height / 2, position: position, state: "shown", focus: true }
        }

        // The copy/paste/reset menu of an item, at the last press.
        function showItemOptionsDialog(itemDescriptor, unused) {
            contentMade = true
            const menu = contentLoader.item ? contentLoader.item.itemOptionsMenu : null
            if (!menu)
                return
            menu.itemDescriptor = itemDescriptor
            menu.createMenu(pointerPlacement())
        }

        // A one-entry menu at the last press that shows a file or a folder in the
        // desktop's file browser.
        function showRevealInExplorer(path, justShowDirectory) {
            const fileIO = ConnectionInterface.fileIO
            if (!fileIO)
                return
            const directoryOnly = justShowDirectory === true
            const descriptor = pointerPlacement()
            descriptor.titleText = fileIO.revealFileString
            descriptor.showTitle = false
            descriptor.desktopMode = true
            descriptor.menuItems = [{
                text: fileIO.revealFileString,
                action: function() { fileIO.revealInFileBrowser(path, directoryOnly) }
            }]
            popupMgr.createPopup(revealMenu, descriptor)
        }

        function showLogoutDialog() {
            popupMgr.createPopup(logoutDialog, { line1Text: "Confirm Logout", line2Text: "Logout?" })
        }

        onVisibleChanged: {
            if (visible) {
                contentMade = true
                mainWindow.waitsForMainPage = false
                forceActiveFocus()
                if (contentLoader.item)
                    contentLoader.item.updateSafeArea()
            }
        }

        Keys.onBackPressed: (event) => {
            event.accepted = true
            if (!connectionWarningPage.visible)
                showLogoutDialog()
        }

        MadeWhenShown {
            id: contentLoader
            objectName: "mainPageLoader"
            source: "qrc:/MainPageContent.qml"
        }

        // Assigning a component to contents closes the popup of the previous one and
        // opens the new one.
        QtObject {
            id: topLevelPopupRectangle
            property Component contents: null
            property int popupId: -1
            onContentsChanged: {
                if (popupId !== -1)
                    popupMgr.destroyPopupById(popupId)
                popupId = contents ? popupMgr.createPopup(contents, {}) : -1
            }
        }

        Component {
            id: logoutDialog
            TwoButtonPopupDialog {
                // Escape answers Cancel, which closes.
                onClosed: (right) => {
                    if (right && mainWindow.normalConnection)
                        mainWindow.normalConnection.logoutSignal()
                    closePopup()
                }
                Keys.onBackPressed: (event) => {
                    event.accepted = true
                    mainPage.forceActiveFocus()
                }
            }
        }

        Component {
            id: revealMenu
            PopupMenu {
                buttonWidth: (desktopMode ? 200 : 256) * widthFactor
                buttonHeight: (desktopMode ? 56 : 96) * heightFactor
            }
        }
    }

    // The help inside the window, on the mobile platforms only.
    Item {
        id: helpPage
        objectName: "helpPage"
        anchors.fill: parent
        visible: mainWindow.connectionHelpOpen && mainWindow.isMobilePlatform

        property Item focusBeforeOpen: null

        function openHelp() {
            if (mainWindow.isMobilePlatform)
                mainWindow.connectionHelpOpen = true
            const ratio = Screen.devicePixelRatio > 0 ? Screen.devicePixelRatio : 1
            const area = helpFrame.clientRectangle
            const reserved = mainWindow.buttonHeight + mainWindow.verticalGap + 2
            MainActivity.openHelp(Math.round(area.x * ratio), Math.round(area.y * ratio),
                                  Math.round(area.width * ratio), Math.round((area.height - reserved) * ratio))
        }

        function closeHelp() {
            mainWindow.connectionHelpOpen = false
            MainActivity.closeHelp()
        }

        onVisibleChanged: {
            if (visible) {
                focusBeforeOpen = mainWindow.activeFocusItem
                forceActiveFocus()
            } else if (focusBeforeOpen) {
                focusBeforeOpen.forceActiveFocus()
                focusBeforeOpen = null
            }
        }

        Keys.onBackPressed: (event) => {
            event.accepted = true
            closeHelp()
        }

        SafeArea {
            id: helpFrame

            Loader {
                anchors.fill: parent
                active: mainWindow.isMobilePlatform
                sourceComponent: Rectangle {
                    color: "white"

                    IOSWebView {
                        anchors.fill: parent
                    }

                    StandardButton {
                        anchors.horizontalCenter: parent.horizontalCenter
                        anchors.bottom: parent.bottom
                        anchors.bottomMargin: mainWindow.verticalGap
                        width: mainWindow.buttonWidth
                        height: mainWindow.buttonHeight
                        text: "Close"
                        fontPixelSize: Math.max(1, GuiSettings.fontSettings.normalPixelSize)
                        onPressedSignal: helpPage.closeHelp()
                    }
                }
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

    // While the console is silent, over the main page or over the user selection.
    ConnectionWarningPage {
        id: connectionWarningPage
        objectName: "connectionWarningOverlay"
        anchors.fill: parent
        z: 101
        visible: mainConnectionPages.uiConnectionStateMachine.connectionWarningState.active
                 || mainConnectionPages.uiConnectionStateMachine.preAuthenticatedConnectionWarningState.active
        onVisibleChanged: {
            if (visible && helpPage.visible)
                helpPage.closeHelp()
        }
    }

    // The end-user agreement, on the mobile platforms until it is accepted.
    Loader {
        id: agreementPage
        objectName: "agreementPage"
        anchors.fill: parent
        z: 102
        active: mainWindow.isMobilePlatform && PersistentLocalSettings.eulaAccepted !== null
                && PersistentLocalSettings.eulaAccepted.value === false
        sourceComponent: EULA {}
    }

    // Records where every left or right press fell and lets it through, so menus can
    // open at the pointer.
    MouseArea {
        id: cursor
        objectName: "cursor"
        anchors.fill: parent
        z: 1000
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        property real pressX: 0
        property real pressY: 0
        onPressed: (mouse) => {
            pressX = mouse.x
            pressY = mouse.y
            mouse.accepted = false
        }
    }
}
