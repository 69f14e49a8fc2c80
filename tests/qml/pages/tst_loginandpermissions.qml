import QtQuick
import QtTest
import ConnectionInterfaceSingleton 1.0
import GuiSettingsSingleton 1.0
import PersistentLocalSettingsSingleton 1.0
import "qrc:/"

// The login page's "Other..." dialog and "Privacy" link, and the permission item and
// blocker, against the program's own objects (not connected, so every item is
// permitted).
PagesWindow {
    id: mainWindow

    LoginPage {
        id: login
        anchors.fill: parent
        connectionStatus: ConnectionInterface.connectionManager.normalConnection
        property var opened: []
        urlOpener: function(url) { opened = opened.concat([url]) }
    }

    UserPermissionItem { id: item }

    TZCheckbox {
        id: tick
        checkIndicator: "qrc:/CheckboxTick"
        checked: true
    }

    MouseArea {
        id: control
        x: 0; y: 0; width: 100; height: 100
        property int clicks: 0
        onClicked: ++clicks
        UserPermissionBlocker {
            id: blocker
            anchors.fill: parent
            alertTarget: mainWindow.mainPage
            text: "Scene Recall"
        }
    }

    TextMetrics { id: widestName; text: "WMWMWMWMWMWMWMWM" }

    TestCase {
        name: "LoginAndPermissions"
        when: windowShown

        function init() {
            failOnWarning(/.?/)
        }

        function test_picturesLoad_data() {
            return [ { tag: "logo", item: "logo" }, { tag: "refresh", item: "refreshIcon" },
                     { tag: "help", item: "helpIcon" }, { tag: "tick", item: "indicator" } ]
        }
        function test_picturesLoad(data) {
            const image = findChild(data.item === "indicator" ? tick : login, data.item)
            compare(image.status, Image.Ready)
            verify(image.sourceSize.width > 0 && image.sourceSize.height > 0)
        }

        // The console list takes the very large size while sixteen "WM" fit its width at
        // that size, and the large size otherwise.
        function test_unitListSizeFollowsTheWidestName_data() {
            return [ { tag: "window's scale", factor: 0 }, { tag: "three times larger", factor: 3 } ]
        }
        function test_unitListSizeFollowsTheWidestName(data) {
            if (data.factor > 0) {
                GuiSettings.widthScalingFactor = data.factor
                GuiSettings.heightScalingFactor = data.factor
            }
            const list = findChild(login, "unitList")
            const fonts = GuiSettings.fontSettings
            widestName.font.family = fonts.normalFamily
            widestName.font.pixelSize = fonts.veryLargePixelSize
            const fits = widestName.width <= list.width
            compare(list.fontPixelSize, fits ? fonts.veryLargePixelSize : fonts.largePixelSize)
            if (data.factor > 0)
                verify(!fits)
            GuiSettings.widthScalingFactor = mainWindow.widthScalingFactor
            GuiSettings.heightScalingFactor = mainWindow.heightScalingFactor
        }

        function test_privacyGoesThroughTheOpener() {
            login.openPrivacyStatement()
            compare(login.opened.length, 1)
            verify(login.opened[0].indexOf("https://") === 0)
        }

        function test_otherDialogConnectsWithTheOtherFlag() {
            const status = login.connectionStatus
            const finder = status.unitFinderModel
            const dialog = findChild(login, "otherConnectionPage")
            // Nothing of the dialog is made before it first shows.
            verify(!dialog.contentMade)
            compare(findChild(dialog, "hostInput"), null)
            finder.model.currentIndex = finder.otherIndex
            PersistentLocalSettings.lastConnectedHost.value = "10.0.0.7"
            login.connect()
            verify(dialog.visible)
            // It opens on the last host, and "OK" gives what was typed.
            const input = findChild(dialog, "hostInput")
            compare(input.text, "10.0.0.7")
            verify(input.activeFocus)
            input.text = "   "
            // Blank text is no host: nothing starts.
            dialog.accept()
            verify(!dialog.visible)
            compare(status.currentState, 0)
            login.connect()
            dialog.closed(false, "")
            compare(status.currentState, 0)
            login.connect()
            dialog.closed(true, "not an address")
            compare(login.unitIPAddress, "not an address")
            compare(PersistentLocalSettings.lastConnectedHost.value, "not an address")
            verify(PersistentLocalSettings.lastSessionWasOther.value)
            // The link refuses a text that is neither an address nor a found console.
            tryVerify(() => status.currentState === 0 && status.connectionFailureReason !== "", 15000)
        }

        function test_itemIsPermittedAndTheBlockerSwallowsClicks() {
            verify(item.hasPermission)
            compare(item.noPermissionText, "")
            mouseClick(control, 50, 50)
            compare(control.clicks, 0)
            compare(mainWindow.mainPage.blockedTexts, ["Scene Recall"])
            blocker.enabled = false
            mouseClick(control, 50, 50)
            compare(control.clicks, 1)
        }
    }
}
