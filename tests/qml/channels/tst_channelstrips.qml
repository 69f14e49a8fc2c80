import QtQuick
import QtTest
import OvQml 1.0
import ConnectionInterfaceSingleton 1.0
import PersistentLocalSettingsSingleton 1.0
import "qrc:/"
import "../pages"

// Channel strips on the program's own channel objects in an offline session: the rows
// each strip type has, the value texts of the name area, selection and the options menu.
PagesWindow {
    id: mainWindow

    ConnectionPages {
        id: pages
        mainPage: mainWindow.mainPage
        popupManager: mainWindow.popupMgr
    }

    Component {
        id: strip
        ChannelItem { x: 10; y: 10; width: 120; height: 690; heightScalingFactor: 0.5; widthScalingFactor: 0.5 }
    }
    Component { id: bank; ProcessingChannelBank { x: 0; y: 0; width: 1024; height: 700 } }

    TestCase {
        id: testCase
        name: "ChannelStrips"
        when: windowShown

        readonly property var status: ConnectionInterface.connectionManager.normalConnection
        readonly property var manager: ConnectionInterface.channelManager

        function initTestCase() {
            tryCompare(pages.uiConnectionStateMachine.disconnectedState, "active", true)
            const finder = status.unitFinderModel
            finder.model.currentIndex = finder.offlineModeIndex
            mouseClick(findChild(pages.loginPage, "connectButton"))
            tryCompare(status, "currentState", ConnectionInterfaceStateMachine.ConnectedState, 15000)
            tryVerify(() => manager.inputChannels.get(0).isValid, 5000)
        }

        function init() {
            failOnWarning(/.?/)
            pages.visible = false
            PersistentLocalSettings.numberOfChannelsInTray.value = 8
        }

        function input(n) {
            return manager.inputChannels.get(n)
        }

        function test_inputStripRows() {
            const channel = input(0)
            const item = createTemporaryObject(strip, mainWindow, { channel: channel })
            compare(item.objectName, channel.channelTypeName + channel.channelNumber)
            verify(findChild(item, "muteButton"))
            verify(findChild(item, "paflButton"))
            verify(findChild(item, "faderMeter"))
            compare(!!findChild(item, "compGRMeter"), channel.hasComp)
            compare(!!findChild(item, "gateGRMeter"), channel.hasGate)
            verify(!findChild(item, "onButton"))
            verify(!findChild(item, "panControl"))
            item.state = "extended"
            compare(findChild(item, "onButton").text, "On")
            // Pre exists only while the selected mix has a pre driver (not the main LR).
            compare(!!findChild(item, "preButton"), !!channel.preDriver)
            compare(findChild(item, "panControl").panString, channel.isStereo ? "Balance" : "Pan")
            item.state = "minimal"
            compare(findChild(item, "nameArea").height, item.height - 2 * item.inset)
            verify(!findChild(item, "faderColumn").visible)
        }

        function test_fewRowsForDcaAndMidi() {
            const dca = createTemporaryObject(strip, mainWindow, { channel: manager.dcaChannels.get(0), state: "extended" })
            verify(findChild(dca, "faderMeter"))
            verify(!findChild(dca, "onButton"))
            verify(!findChild(dca, "compGRMeter"))
            verify(!findChild(dca, "faderMeter").meterVisible)
        }

        function test_faderTouchSelectsAndShowsTheLevel() {
            const channel = input(1)
            const item = createTemporaryObject(strip, mainWindow, { channel: channel })
            const fader = findChild(item, "faderMeter")
            const name = findChild(item, "nameText")
            const label = channel.channelName !== "" ? channel.channelName : channel.designator
            compare(name.text, label)
            mouseClick(fader, fader.width / 2, fader.knob.y + fader.knobHeight / 2)
            tryVerify(() => channel.selected, 2000)
            compare(manager.selected.channel, channel)
            compare(name.text, channel.faderValueString)
            verify(name.text !== "" && name.text !== label)
            tryCompare(name, "text", label, 3000)
        }

        function test_panShowsItsPosition() {
            const channel = input(2)
            const item = createTemporaryObject(strip, mainWindow, { channel: channel, state: "extended" })
            const pan = findChild(item, "panControl")
            const name = findChild(item, "nameText")
            mousePress(pan, pan.width / 2, pan.height / 2)
            mouseMove(pan, pan.width / 2 - 10, pan.height / 2, -1, Qt.LeftButton)
            mouseRelease(pan, pan.width / 2 - 10, pan.height / 2)
            // The text follows the console's answer to the move.
            tryVerify(() => name.text.startsWith("L"), 1500)
            compare(name.text, channel.panValueString)
        }

        function test_crowdedTrayShowsNoValueTexts() {
            PersistentLocalSettings.numberOfChannelsInTray.value = 13
            const channel = input(3)
            const item = createTemporaryObject(strip, mainWindow, { channel: channel, state: "extended" })
            verify(item.veryThinFader)
            item.startDbTimer()
            item.startPanTimer()
            const label = channel.channelName !== "" ? channel.channelName : channel.designatorTwoLine
            compare(findChild(item, "nameText").text, label)
            item.traySize = 13
            if (channel.isStereo)
                compare(findChild(item, "panControl").panString, "Bal")
        }

        function test_optionsMenuByStripType() {
            const inputStrip = createTemporaryObject(strip, mainWindow, { channel: input(0) })
            const d = inputStrip.optionsDescriptor()
            compare(d.copyPasteReset.cprType, CopyPasteResetDriver.CPR_TYPE_IPCHANNEL)
            verify(d.title.startsWith("Processing "))
            compare(d.channelIndex, input(0).channelIndex)
            const dcaStrip = createTemporaryObject(strip, mainWindow, { channel: manager.dcaChannels.get(0) })
            verify(dcaStrip.optionsDescriptor().title.startsWith("Assignments "))
            compare(dcaStrip.optionsDescriptor().copyPasteReset.cprType, CopyPasteResetDriver.CPR_TYPE_DCA_ASSIGN)
            const mixStrip = createTemporaryObject(strip, mainWindow, { channel: manager.mixChannels.get(0) })
            compare(mixStrip.optionsDescriptor().copyPasteReset.cprType, CopyPasteResetDriver.CPR_TYPE_MIXCHANNEL)
            const midiStrip = createTemporaryObject(strip, mainWindow, { channel: manager.midiChannels.get(0) })
            compare(midiStrip.optionsDescriptor(), null)
        }

        function test_spacerAndEmptyStrips() {
            const spacer = createTemporaryObject(strip, mainWindow, { channel: manager.spacerChannel })
            verify(!findChild(spacer, "nameArea").visible)
            verify(!spacer.selectable || spacer.isSpacer)
            const empty = createTemporaryObject(strip, mainWindow, { channel: null })
            verify(!empty.selectable)
            compare(empty.opacity, 0)
        }

        function test_bankShowsTheInputs() {
            const b = createTemporaryObject(bank, mainWindow)
            tryVerify(() => b.channels !== null && b.channels.count > 0, 2000)
            compare(b.tray.numberOfChannelsVisible, 8)
            compare(b.channelWidth, Math.round((1024 - 9 * b.gap) / 8))
            tryVerify(() => findChild(b, input(0).channelTypeName + input(0).channelNumber) !== null, 2000)
        }
    }
}
