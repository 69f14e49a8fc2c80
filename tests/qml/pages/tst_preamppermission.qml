import QtQuick
import QtTest
import ConnectionInterfaceSingleton 1.0
import "qrc:/"

// The preamp and insert pages for a console user without the preamp and insert patch
// rights: a press on those controls only shows which right is missing, and the console
// value stays as it was.
PagesWindow {
    id: mainWindow

    ConnectionPages {
        id: pages
        mainPage: mainWindow.mainPage
        popupManager: mainWindow.popupMgr
    }

    Component {
        id: preampPage
        ProcessingPreampContent {
            width: 759
            height: 300
            z: 10
            heightScalingFactor: 0.5
            widthScalingFactor: 0.5
        }
    }

    Component {
        id: insertPage
        ProcessingInsertContent {
            width: 759
            height: 300
            z: 10
            heightScalingFactor: 0.5
            widthScalingFactor: 0.5
        }
    }

    TestCase {
        name: "PreampPermission"
        when: windowShown

        readonly property var status: ConnectionInterface.connectionManager.normalConnection
        readonly property var machine: pages.uiConnectionStateMachine
        readonly property var manager: ConnectionInterface.channelManager
        readonly property int stagio: 110

        function initTestCase() {
            tryCompare(machine.disconnectedState, "active", true)
            testConsole.playConsole({ users: [ { id: 0, name: "Admin", password: "", permissions: [stagio] } ] })
            const finder = status.unitFinderModel
            finder.model.currentIndex = finder.otherIndex
            mouseClick(findChild(pages.loginPage, "connectButton"))
            const dialog = findChild(pages.loginPage, "otherConnectionPage")
            tryCompare(dialog, "visible", true)
            findChild(dialog, "hostInput").text = "127.0.0.1"
            mouseClick(findChild(dialog, "okArea"))
            tryCompare(machine, "isConnected", true, 15000)
            verify(ConnectionInterface.connectionManager.primaryConnectionComplete)
            manager.selected.setChannelWithStrip(manager.inputChannels.get(0), false)
        }

        function cleanupTestCase() {
            for (let i = 0; i < 300 && !machine.disconnectedState.active; ++i) {
                if (machine.connectedState.active)
                    status.logoutSignal()
                else if (machine.failedToConnectState.active)
                    mouseClick(findChild(pages.failedToConnectPage, "okButton"))
                else if (machine.connectionFailureState.active)
                    mouseClick(findChild(pages.connectionFailedPage, "okButton"))
                wait(100)
            }
            verify(machine.disconnectedState.active)
            tryCompare(testConsole, "linkUp", false, 15000)
            ConnectionInterface.connectionManager.remembered.clear()
        }

        function init() {
            failOnWarning(/.?/)
            mainWindow.mainPage.blockedTexts = []
        }

        function test_preampPressesOnlyExplain_data() {
            return [
                { tag: "pad", name: "padButton", driver: "padDriver" },
                { tag: "polarity", name: "polarityButton", driver: "polDriver" }
            ]
        }

        function test_preampPressesOnlyExplain(data) {
            const page = createTemporaryObject(preampPage, mainWindow)
            verify(page.hasPreamp)
            const button = findChild(page, data.name)
            verify(button && button.visible)
            const holder = data.driver === "padDriver" ? page.preamp.preampControls : page.preamp
            const driver = holder[data.driver]
            verify(driver)
            const before = driver.value
            mouseClick(button)
            compare(mainWindow.mainPage.blockedTexts, ["Input/Grp Preamp"])
            wait(100)
            compare(driver.value, before)
        }

        function test_insertButtonsOnlyExplain() {
            const page = createTemporaryObject(insertPage, mainWindow)
            mouseClick(findChild(page, "insertLevelPicker"))
            compare(mainWindow.mainPage.blockedTexts, ["Output/Insert/FX Patch"])
        }
    }
}
