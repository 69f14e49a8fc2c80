import QtQuick
import QtTest
import OvQml 1.0
import GuiSettingsSingleton 1.0
import ConnectionInterfaceSingleton 1.0
import PersistentLocalSettingsSingleton 1.0
import "qrc:/"

// The main window's names that pages and controls read, its alerts, the title bar's
// information area, the logout dialog and the help, without a console session.
TestCase {
    id: testCase
    name: "MainWindow"

    property var window: null

    function initTestCase() {
        const component = Qt.createComponent("qrc:/main.qml")
        compare(component.status, Component.Ready, component.errorString())
        window = component.createObject(null)
        verify(window !== null)
        // Without a session the main page's content waits until asked for.
        const mainPage = findChild(window, "mainPage")
        verify(!mainPage.visible)
        verify(!mainPage.contentMade)
        compare(findChild(window, "titleBar"), null)
        mainPage.contentMade = true
        verify(findChild(window, "titleBar") !== null)
        verify(!mainPage.visible)
    }

    function cleanupTestCase() {
        window.destroy()
        GuiSettings.widthScalingFactor = 1
        GuiSettings.heightScalingFactor = 1
    }

    function init() {
        failOnWarning(/.?/)
    }

    function cleanup() {
        const popupMgr = findChild(window, "popupMgr")
        popupMgr.destroyAllNonPersistentWindows()
        tryCompare(popupMgr.popups.children, "length", 0)
    }

    SignalSpy {
        id: logoutSpy
        target: ConnectionInterface.connectionManager.normalConnection
        signalName: "logoutSignal"
    }

    function test_windowAndNamesAtTheDesignSize() {
        compare(window.title, "TZ Stagio")
        compare(window.minimumWidth, 640)
        compare(window.minimumHeight, 480)
        compare(window.implicitWidth, 2048)
        compare(window.implicitHeight, 1426)
        window.width = 2048
        window.height = 1426
        tryCompare(window, "widthScalingFactor", 1)
        tryCompare(window, "heightScalingFactor", 1)
        compare(window.stateTransitionTime, 0.25)
        compare(window.cornerRadius, 10)
        compare(window.horizontalGap, 10)
        compare(window.buttonHeight, 70)
        compare(window.connectionHelpOpen, false)
        compare(window.topMargin, 0)
        compare(window.bottomMargin, 0)
        // Not logged in: the live theme, with the common section's values.
        verify(window.theme === window.liveTheme)
        compare(window.theme.common.buttonFillColor, Qt.color("#46364B"))
        compare(window.theme.fontSizeMode, Text.FixedSize)
    }

    function test_themeTables_data() {
        return [
            { tag: "live", which: "liveTheme", background: Qt.rgba(10 / 255, 92 / 255, 100 / 255, 1),
              panel: "#08535c", menuTop: "#158A8E", amm: "qrc:/AMMSetupBackground", inverseTop: Qt.rgba(17 / 255, 136 / 255, 140 / 255, 1) },
            { tag: "editor", which: "editorTheme", background: "#3B3C3C",
              panel: "#3f3f3f", menuTop: "#7D7E7E", amm: "qrc:/AMMSetupBackgroundOffline", inverseTop: "#7D7E7E" }
        ]
    }

    function test_themeTables(data) {
        const theme = window[data.which]
        compare(theme.backgroundColor, Qt.color(data.background))
        compare(theme.solidPanelColor, Qt.color(data.panel))
        compare(theme.dropDownMenuGradient.stops[0].color, Qt.color(data.menuTop))
        compare(String(theme.imageAmmSetupBackground), data.amm)
        // The common section carries the theme's own inverse gradient.
        verify(theme.common.inverseBackgroundGradient === theme.inverseBackgroundGradient)
        compare(theme.common.inverseBackgroundGradient.stops[0].color, Qt.color(data.inverseTop))
        // Shared by both themes.
        compare(theme.sceneSafeUnlatchedText, Qt.color("white"))
        compare(theme.selectedButtonGradient.stops[0].color, Qt.rgba(1, 1, 1, 0.95))
        compare(theme.tzdrive.tzDriveFaderTrackFill, Qt.color("#009f81"))
        compare(theme.tzdrive.tzDriveFaderBorderColor, theme.common.panelBorderColor)
        compare(theme.tzdrive.meterInactiveTextColor, theme.buttonTextColor)
        compare(theme.tzdrive.tzDriveFlashInterval, 500)
    }

    Component {
        id: partialTheme
        // A theme that sets one colour of its own and leaves the rest out.
        Theme { backgroundColor: "#102030" }
    }

    // Every colour, gradient and picture of a theme, by name.
    function themeValueNames(theme) {
        const names = []
        for (const name in theme) {
            const value = theme[name]
            if (name === "common" || name === "tzdrive" || typeof value === "function")
                continue
            if (value !== null && typeof value === "object" && (value.stops !== undefined || value.r !== undefined))
                names.push(name)
        }
        return names.concat(["imageAmmSetupBackground"])
    }

    // A value left out by a theme is the common one (the editor's), never an undefined,
    // empty or placeholder colour; both themes set a real value for every name.
    function test_missingThemeValuesAreTheCommonOnes() {
        const partial = createTemporaryObject(partialTheme, testCase)
        compare(partial.backgroundColor, Qt.color("#102030"))
        const common = window.editorTheme
        const names = themeValueNames(window.liveTheme)
        verify(names.indexOf("channelStripSelected") >= 0 && names.indexOf("miniMeterOdd") >= 0, names)
        for (const name of names) {
            for (const theme of [partial, window.liveTheme, window.editorTheme]) {
                const value = theme[name]
                verify(value !== undefined && value !== null, name)
                if (value.stops !== undefined) {
                    verify(value.stops.length >= 2, name)
                    for (let i = 0; i < value.stops.length; ++i)
                        verify(!Qt.colorEqual(value.stops[i].color, "purple"), name)
                } else if (value.r !== undefined) {
                    verify(!Qt.colorEqual(value, "purple"), name)
                } else {
                    verify(String(value) !== "", name)
                }
            }
            if (name === "backgroundColor")
                continue
            const kept = partial[name]
            const shared = common[name]
            if (kept.stops !== undefined) {
                compare(kept.stops.length, shared.stops.length, name)
                for (let i = 0; i < kept.stops.length; ++i)
                    verify(Qt.colorEqual(kept.stops[i].color, shared.stops[i].color), name)
            } else {
                compare(String(kept), String(shared), name)
            }
        }
        verify(partial.common.inverseBackgroundGradient === partial.inverseBackgroundGradient)
    }

    SignalSpy {
        id: resizingSpy
        target: testCase.window
        signalName: "isResizingChanged"
    }

    function test_resizingScalesTheGuiSettings() {
        // Start from the design size, whatever an earlier test or the stored geometry left.
        // A shown window hears of its new size from the platform a moment later.
        window.width = 2048
        window.height = 1426
        tryCompare(window, "widthScalingFactor", 1)
        tryCompare(window, "isResizing", false)
        resizingSpy.clear()
        window.width = 1024
        window.height = 713
        resizingSpy.wait()
        verify(window.isResizing)
        tryCompare(window, "widthScalingFactor", 0.5)
        tryCompare(window, "heightScalingFactor", 0.5)
        compare(window.buttonWidth, 100)
        compare(window.buttonHeight, 35)
        compare(window.horizontalGap, 5)
        compare(window.verticalGap, 5)
        compare(GuiSettings.widthScalingFactor, 0.5)
        compare(GuiSettings.heightScalingFactor, 0.5)
        compare(GuiSettings.buttonWidth, 100)
        compare(GuiSettings.buttonHeight, 35)
        // Cleared 40 ms after the last change, not before.
        window.width = 1030
        verify(window.isResizing)
        window.width = 1024
        verify(window.isResizing)
        tryCompare(window, "isResizing", false, 500)
    }

    function test_fontsReachTheGuiSettings() {
        tryVerify(() => GuiSettings.fontSettings.normalFamily !== "Arial" && GuiSettings.fontSettings.normalFamily !== "")
        verify(/open sans/i.test(GuiSettings.fontSettings.normalFamily), GuiSettings.fontSettings.normalFamily)
        verify(/dseg/i.test(GuiSettings.fontSettings.digitalFamily), GuiSettings.fontSettings.digitalFamily)
    }

    function test_userPermissionBlockedShowsAnAlert() {
        const mainPage = findChild(window, "mainPage")
        const popupMgr = findChild(window, "popupMgr")
        const popups = popupMgr.popups.children
        compare(popups.length, 0)
        mainPage.userPermissionBlocked("Scene Recall")
        compare(popups.length, 1)
        const alert = popups[0].object
        compare(alert.line1Text,
                "<b>User Permissions</b><br><br>Current user does not have<br>permission to modify this setting:")
        compare(alert.line2Text, "Scene Recall")
        compare(alert.state, "shown")
        compare(alert.boxWidthFraction, 0.5)
        compare(alert.boxHeightFraction, 0.3)
        // Its OK button closes it.
        alert.closed(false)
        tryCompare(popups, "length", 0)
    }

    function test_errorMessagesBecomeAlerts() {
        const popups = findChild(window, "popupMgr").popups.children
        ConnectionInterface.application.errorMessage("First", "one")
        ConnectionInterface.application.errorMessage("Second", "two")
        compare(popups.length, 2)
        for (const [i, title, text] of [[0, "First", "one"], [1, "Second", "two"]]) {
            const alert = popups[i].object
            compare(alert.line1Text, title)
            compare(alert.line2Text, text)
            compare(alert.state, "shown")
            compare(alert.boxWidthFraction, 0.5)
            compare(alert.boxHeightFraction, 0.3)
            compare(alert.font.family, GuiSettings.fontSettings.normalFamily)
        }
        // Each closes by its own OK, the newest on top first.
        popups[1].object.closed(false)
        tryCompare(popups, "length", 1)
        compare(popups[0].object.line1Text, "First")
        popups[0].object.closed(false)
        tryCompare(popups, "length", 0)
    }

    function test_notificationBubbleLook() {
        window.width = 1024
        window.height = 713
        const bubble = findChild(window, "notificationBubble")
        verify(bubble !== null)
        compare(bubble.notificationTitle, "<b>Stagio Notification</b>")
        compare(bubble.notificationTextColor, Qt.color("white"))
        compare(bubble.color, Qt.color("#AA000000"))
        compare(bubble.border.color, Qt.color("#FAFAFA"))
        tryCompare(bubble.border, "width", 1)
        compare(bubble.radius, 0)
        tryCompare(window, "width", 1024)
        tryCompare(bubble, "width", 0.6 * 1024)
        tryCompare(bubble, "height", 0.1 * 713)
        compare(bubble.x + bubble.width / 2, bubble.parent.width / 2)
        compare(bubble.state, "hidden")
        verify(!bubble.visible)
        // Under the popups.
        verify(bubble.z < findChild(window, "popupMgr").z)
        bubble.addNotification("Battery low")
        compare(bubble.shownText, "<b>Stagio Notification</b><br><br>Battery low")
        bubble.acceptMessage()
        compare(bubble.state, "hidden")
    }

    function test_destroyAllNonPersistentWindows() {
        const mainPage = findChild(window, "mainPage")
        const popupMgr = findChild(window, "popupMgr")
        mainPage.userPermissionBlocked("a")
        mainPage.userPermissionBlocked("b")
        compare(popupMgr.popups.children.length, 2)
        popupMgr.destroyAllNonPersistentWindows()
        tryCompare(popupMgr.popups.children, "length", 0)
    }

    function test_informationMessageShowsForTwoSecondsFromTheLastCall() {
        const titleBar = findChild(window, "titleBar")
        const info = findChild(titleBar, "informationText")
        verify(info.text.startsWith("Current: "))
        verify(info.text.indexOf("<br>Next: ") > 0)
        compare(info.horizontalAlignment, Text.AlignLeft)

        titleBar.showInformationMessage("Copied\nInput 1")
        compare(info.text, "Copied\nInput 1")
        compare(info.horizontalAlignment, Text.AlignHCenter)
        compare(info.color, Qt.color("white"))
        wait(1200)
        titleBar.showInformationMessage("Failed to Paste\nInput 1", "red")
        compare(info.color, Qt.color("red"))
        // 2000 ms after the first message the second still shows: it has its own 2000 ms.
        wait(1200)
        compare(info.text, "Failed to Paste\nInput 1")
        tryVerify(() => info.text.startsWith("Current: "), 1500)
        // The colour stays for the next message without one.
        titleBar.showInformationMessage("Reset\nInput 1")
        compare(info.color, Qt.color("red"))
        titleBar.showInformationMessage("Pasted", "white")
        compare(info.color, Qt.color("white"))
    }

    // The library helper decides: the meter page has no libraries; a click on the enabled
    // button opens the library popup.
    function test_libraryButtonFollowsTheLibraryHelper() {
        const titleBar = findChild(window, "titleBar")
        const lib = findChild(titleBar, "libButton")
        compare(lib.text, "Lib")
        const menu = ConnectionInterface.menu
        menu.selectedPage = MenuManager.Meters
        verify(!lib.enabled)
        compare(lib.opacity, 0.3)
        menu.selectedPage = MenuManager.Processing
        const helper = ConnectionInterface.libraryManager.qmlHelper
        compare(lib.enabled, helper.hasLibs(titleBar.selectedProcessingTypeId(), MenuManager.Processing,
                                            titleBar.patchHasLib(), titleBar.selectedChannel()))
        compare(lib.opacity, lib.enabled ? 1 : 0.3)
        const popups = findChild(window, "popupMgr").popups.children
        titleBar.libButtonClicked()
        compare(popups.length, 1)
        compare(popups[0].object.objectName, "libraryPopup")
    }

    function test_logoutButtonTogglesTheSessionMenu() {
        const titleBar = findChild(window, "titleBar")
        const sessionMenu = findChild(window, "sessionMenu")
        compare(sessionMenu.state, "hidden")
        titleBar.logoutClicked()
        compare(sessionMenu.state, "visible")
        compare(sessionMenu.menu.state, "visible")
        compare(sessionMenu.menu.activeModel.map(e => e.buttonText),
                sessionMenu.offline ? ["Push Show...", "Pull Show...", "Help", "Logout"] : ["Pull Show", "Help", "Logout"])
        titleBar.logoutClicked()
        compare(sessionMenu.state, "hidden")
        compare(sessionMenu.menu.state, "hidden")

        // "Logout" hides the menu and asks before logging out.
        titleBar.logoutClicked()
        sessionMenu.menu.activate(sessionMenu.menu.activeModel.find(e => e.buttonText === "Logout"))
        compare(sessionMenu.state, "hidden")
        const popups = findChild(window, "popupMgr").popups.children
        compare(popups.length, 1)
        compare(popups[0].object.line1Text, "Confirm Logout")
        compare(popups[0].object.line2Text, "Logout?")
        // Shown again after an entry hid it.
        titleBar.logoutClicked()
        compare(sessionMenu.menu.state, "visible")
        titleBar.logoutClicked()
    }

    function test_logoutDialog_data() {
        return [
            { tag: "OK logs out", button: 1, logouts: 1 },
            { tag: "Cancel stays", button: 0, logouts: 0 }
        ]
    }

    function test_logoutDialog(data) {
        logoutSpy.clear()
        findChild(window, "mainPage").showLogoutDialog()
        const popups = findChild(window, "popupMgr").popups.children
        compare(popups.length, 1)
        popups[0].object.closed(data.button === 1)
        compare(logoutSpy.count, data.logouts)
        tryCompare(popups, "length", 0)
    }

    // The desktop opens the help in the desktop's viewer and never in the window.
    function test_helpOpensInTheDesktopViewer() {
        const helpPage = findChild(window, "helpPage")
        verify(helpOpener.placeHelpFile())
        const before = helpOpener.count
        findChild(window, "sessionMenu").helpRequested()
        compare(helpOpener.count, before + 1)
        verify(helpOpener.lastUrl.endsWith("/help/Connection_Help.html"), helpOpener.lastUrl)
        compare(window.connectionHelpOpen, false)
        verify(!helpPage.visible)
        // The login page's help, the same way.
        findChild(window, "connectionPages").helpRequested()
        compare(helpOpener.count, before + 2)
        compare(window.connectionHelpOpen, false)
        helpPage.closeHelp()
        compare(window.connectionHelpOpen, false)
        compare(findChild(window, "popupMgr").popups.children.length, 0)
        helpOpener.removeHelpFile()
    }

    // This desktop build never loads the agreement page, whatever the setting holds.
    function test_agreementPageNeverLoaded_data() {
        return [ { tag: "not accepted", accepted: false }, { tag: "accepted", accepted: true } ]
    }

    function test_agreementPageNeverLoaded(data) {
        const kept = PersistentLocalSettings.eulaAccepted.value
        PersistentLocalSettings.eulaAccepted.value = data.accepted
        const agreement = findChild(window, "agreementPage")
        verify(!agreement.active)
        compare(agreement.item, null)
        PersistentLocalSettings.eulaAccepted.value = kept
    }

    function test_topLevelPopupRectangleReplacesItsPopup() {
        const popups = findChild(window, "popupMgr").popups.children
        const holder = findChild(window, "mainPage").topLevelPopupRectangle
        holder.contents = firstContent
        compare(popups.length, 1)
        compare(popups[0].object.objectName, "first")
        holder.contents = secondContent
        tryCompare(popups, "length", 1)
        compare(popups[0].object.objectName, "second")
        holder.contents = null
        tryCompare(popups, "length", 0)
    }

    // A one-entry desktop menu at the last press, titled and labelled by the file IO.
    function test_revealInExplorerMenu() {
        const popups = findChild(window, "popupMgr").popups.children
        // The pointer tracker keeps the last press and lets it through.
        mouseClick(window.contentItem, 500, 5)
        const cursor = findChild(window, "cursor")
        compare([cursor.pressX, cursor.pressY], [500, 5])
        findChild(window, "mainPage").showRevealInExplorer("/tmp/show")
        compare(popups.length, 1)
        const menu = popups[0].object
        compare(menu.titleText, "Show in Explorer")
        compare(menu.showTitle, false)
        compare(menu.desktopMode, true)
        compare(menu.menuItems.length, 1)
        compare(menu.menuItems[0].text, "Show in Explorer")
        compare(menu.buttonWidth, 200 * window.widthScalingFactor)
        compare(menu.buttonHeight, 56 * window.heightScalingFactor)
        compare(menu.state, "shown")
        compare([menu.position.x, menu.position.y], [500, 5])
        compare(menu.showInTopRegion, false)
    }

    // An item's options menu opens at the last press with the item's title and entries.
    function test_itemOptionsMenuAtTheLastPress() {
        const popups = findChild(window, "popupMgr").popups.children
        mouseClick(window.contentItem, 500, 5)
        findChild(window, "mainPage").showItemOptionsDialog({
            title: "Processing Input 1",
            channelIndex: 0,
            copyPasteReset: { cprType: CopyPasteResetDriver.CPR_TYPE_IPCHANNEL, canCopy: true, canPaste: true, canReset: true }
        })
        compare(popups.length, 1)
        const menu = popups[0].object
        compare(menu.titleText, "Processing Input 1")
        compare(menu.menuItems.map(e => e.text), ["Copy", "Paste", "Reset"])
        compare([menu.position.x, menu.position.y], [500, 5])
        compare(menu.showInTopRegion, false)
    }

    Component { id: firstContent; Item { objectName: "first" } }
    Component { id: secondContent; Item { objectName: "second" } }
}
