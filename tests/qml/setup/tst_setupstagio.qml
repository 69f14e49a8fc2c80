import QtQuick
import QtTest
import ConnectionInterfaceSingleton 1.0
import PersistentLocalSettingsSingleton 1.0
import "qrc:/"

// The Stagio tab of the Setup page: each switch writes its setting, the count of strips
// in a bank and its list, the offline model box and its confirmation, without and with
// the objects it binds to.
SetupWindowStub {
    id: mainWindow
    width: 1024
    height: 713

    Component {
        id: pageComponent
        SetupStagio {
            width: mainWindow.width - 210
            height: mainWindow.height
            heightScalingFactor: mainWindow.heightScalingFactor
            widthScalingFactor: mainWindow.widthScalingFactor
            cornerRadius: mainWindow.cornerRadius
            horizontalGap: mainWindow.horizontalGap
            verticalGap: mainWindow.verticalGap
            buttonHeight: mainWindow.buttonHeight
            buttonWidth: mainWindow.buttonWidth
        }
    }

    Component {
        id: connectionStandIn
        QtObject { property bool offlineMode: true }
    }

    // The editor settings as the model box sees them, recording the calls.
    Component {
        id: editorStandIn
        QtObject {
            property var offlineBoxIdMenuModel: null
            property bool changeIsPendingOfflineBoxId: true
            property int applied: 0
            property int cancelled: 0
            function applyPendingOfflineBoxId() { applied++ }
            function cancelPendingOfflineBoxId() { cancelled++; changeIsPendingOfflineBoxId = false }
        }
    }

    TestCase {
        name: "SetupStagio"
        when: windowShown

        function init() {
            failOnWarning(/.?/)
        }

        function cleanup() {
            const open = popupMgr.popups.children
            for (let i = 0; i < open.length; ++i)
                open[i].destroy()
            wait(0)
            PersistentLocalSettings.resetSettings()
        }

        function makePage(properties) {
            const page = createTemporaryObject(pageComponent, mainWindow, properties)
            verify(page !== null)
            return page
        }

        function openPopups() {
            return Array.from(popupMgr.popups.children).filter(popup => popup.object !== null)
        }

        function test_withoutItsObjectsAndThenWithThem() {
            const page = makePage({ settings: null, connectionManager: null, editorSettings: null })
            const button = findChild(page, "channelCountButton")
            compare(button.text, "")
            verify(!findChild(page, "modelBox").visible)
            page.settings = PersistentLocalSettings
            page.connectionManager = createTemporaryObject(connectionStandIn, this)
            page.editorSettings = ConnectionInterface.menu.editorSettings
            compare(button.text, "8")
            verify(findChild(page, "modelBox").visible)
            verify(findChild(page, "modelPicker").count > 0)
        }

        function test_eachSwitchWritesItsSetting_data() {
            return [
                { tag: "lock bank scrolling", name: "lockBankScrollingSwitch", key: "lockBankScrolling" },
                { tag: "layers", name: "followDeskLayersSwitch", key: "followDeskLayers" },
                { tag: "mix select", name: "followSelectMixSwitch", key: "followSelectMix" },
                { tag: "channel select", name: "followSelectChannelSwitch", key: "followSelectChannel" },
                { tag: "mix names", name: "displayMixNameSwitch", key: "displayMixName" },
                { tag: "demo metering", name: "offlineMeteringSwitch", key: "offlineMetering" },
                { tag: "copy paste menu", name: "doubleClickMenuSwitch", key: "doubleClickMenu" },
                { tag: "io patch safe", name: "ioPatchButtonSwitch", key: "ioPatchButton" }
            ]
        }

        function test_eachSwitchWritesItsSetting(data) {
            const page = makePage({})
            const control = findChild(page, data.name)
            verify(control !== null)
            const setting = PersistentLocalSettings[data.key]
            const before = setting.value
            compare(control.isOn, before)
            mouseClick(control.toggleSwitch)
            compare(setting.value, !before)
            compare(control.isOn, !before)
            // A change from elsewhere shows on the switch.
            setting.value = before
            compare(control.isOn, before)
        }

        function test_switchLabels() {
            const page = makePage({})
            const menu = findChild(page, "doubleClickMenuSwitch")
            compare(menu.title, "Copy, Paste and Reset menu")
            compare(menu.onText, "Double Tap")
            compare(menu.offText, "Right Click")
            const safe = findChild(page, "ioPatchButtonSwitch")
            compare(safe.onText, "On")
            compare(safe.offText, "Off")
            compare(findChild(page, "versionText").text,
                    ConnectionInterface.versionString + "." + ConnectionInterface.revisionNumber)
        }

        function test_copyPasteSwitchOnlyInDesktopMode() {
            const page = makePage({})
            verify(findChild(page, "doubleClickMenuSwitch").visible)
            page.desktopMode = false
            verify(!findChild(page, "doubleClickMenuSwitch").visible)
            verify(findChild(page, "ioPatchButtonSwitch").visible)
            verify(findChild(page, "offlineMeteringSwitch").visible)
        }

        function test_channelCountList_data() {
            return [
                { tag: "stored 12", stored: 12, row: 1, choose: 2, chosen: 16 },
                { tag: "stored 10 selects nothing", stored: 10, row: -1, choose: 0, chosen: 8 }
            ]
        }

        function test_channelCountList(data) {
            PersistentLocalSettings.numberOfChannelsInTray.value = data.stored
            const page = makePage({})
            const button = findChild(page, "channelCountButton")
            compare(button.text, String(data.stored))
            mouseClick(button)
            const popups = openPopups()
            compare(popups.length, 1)
            const list = findChild(popups[0].object, "channelCountList")
            compare(list.currentIndex, data.row)
            compare(list.count, 3)
            // Beside the button, level with its top.
            const origin = button.mapToItem(popupMgr, button.width, 0)
            compare(Math.round(list.mapToItem(popupMgr, 0, 0).y), Math.round(origin.y))
            verify(list.mapToItem(popupMgr, 0, 0).x > origin.x)
            mouseClick(list, list.width / 2, (data.choose + 0.5) * list.itemHeight)
            compare(PersistentLocalSettings.numberOfChannelsInTray.value, data.chosen)
            wait(0)
            compare(openPopups().length, 0)
            compare(button.text, String(data.chosen))
        }

        function test_modelBoxOnlyOffline() {
            const connection = createTemporaryObject(connectionStandIn, this, { offlineMode: false })
            const page = makePage({ connectionManager: connection })
            verify(!findChild(page, "modelBox").visible)
            connection.offlineMode = true
            verify(findChild(page, "modelBox").visible)
        }

        function test_modelApplyAsksFirstAndCancelCancels() {
            const editor = createTemporaryObject(editorStandIn, this)
            const page = makePage({ connectionManager: createTemporaryObject(connectionStandIn, this),
                                    editorSettings: editor })
            const apply = findChild(page, "modelApplyButton")
            const cancel = findChild(page, "modelCancelButton")
            verify(apply.enabled)
            mouseClick(apply)
            let popups = openPopups()
            compare(popups.length, 1)
            compare(popups[0].object.line1Text, "Change offline TZ Model")
            compare(popups[0].object.line2Text,
                    "Patching will be lost for sockets that don't exist on the selected model.Continue?")
            compare(editor.applied, 0)
            popups[0].object.closed(true)
            wait(0)
            compare(editor.applied, 1)
            compare(openPopups().length, 0)
            // The other answer applies nothing.
            mouseClick(apply)
            openPopups()[0].object.closed(false)
            wait(0)
            compare(editor.applied, 1)
            mouseClick(cancel)
            compare(editor.cancelled, 1)
            verify(!apply.enabled)
            verify(!cancel.enabled)
        }
    }
}
