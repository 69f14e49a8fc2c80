import QtQuick
import QtTest
import OvQml 1.0
import ConnectionInterfaceSingleton 1.0
import PersistentLocalSettingsSingleton 1.0
import "qrc:/"

// Channel strips on the program's own channel objects in an offline session: the rows
// each strip type has, the value texts of the name area, selection and the options menu.
OfflineStripWindow {
    id: mainWindow

    Component {
        id: strip
        ChannelItem { x: 10; y: 10; width: 120; height: 690; heightScalingFactor: 0.5; widthScalingFactor: 0.5 }
    }
    Component { id: muteButton; MuteButton { x: 200; y: 10; width: 100; height: 40 } }
    Component {
        id: fakeChannel
        QtObject {
            property int uiChannelType: Channel.INPUT
            property bool isAudioChannel: true
            property QtObject muteDriver: QtObject { property var value: 0 }
            property QtObject dcaBfAssignDriver: QtObject { property var value: 0 }
            property QtObject muteGroupBfAssignDriver: QtObject { property var value: 0 }
        }
    }
    Component {
        id: fakeManager
        QtObject {
            property QtObject dcaGroupAssertBitField: QtObject { property var bf: 0 }
            property QtObject muteGroupAssertBitField: QtObject { property var bf: 0 }
        }
    }
    Component { id: fakeFlash; QtObject { property bool longFlashOn: false; property bool shortFlashOn: false } }
    Component { id: tray; ChannelTray { x: 0; y: 0; width: 1000; height: 600; channelWidth: 115; horizontalGap: 10 } }
    Component { id: bank; ProcessingChannelBank { x: 0; y: 0; width: 1024; height: 700 } }

    TestCase {
        id: testCase
        name: "ChannelStrips"
        when: windowShown

        readonly property var manager: ConnectionInterface.channelManager

        function initTestCase() {
            mainWindow.startOffline(testCase)
        }

        function init() {
            failOnWarning(/.?/)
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
            // Offline the routing permission lets on and pre through.
            verify(findChild(item, "onButton").userPermissionEnabled)
            // Pre exists only while the selected mix has a pre driver (not the main LR).
            compare(!!findChild(item, "preButton"), !!channel.preDriver)
            compare(findChild(item, "panControl").panString, channel.isStereo ? "Balance" : "Pan")
            item.state = "minimal"
            const nameArea = findChild(item, "nameArea")
            compare(nameArea.height, item.height - 2 * nameArea.y)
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

        // A right click reaches the options menu through the strip's permission, made
        // when the menu is first asked for (offline everything is permitted).
        function test_rightClickAsksForTheMenu() {
            const item = createTemporaryObject(strip, mainWindow, { channel: input(0) })
            const background = findChild(item, "stripBackground")
            mouseClick(background, 10, 10, Qt.RightButton)
            const permission = findChild(item, "faderColumn").parent.stripPermission()
            verify(permission.hasPermission)
            compare(permission.permissions.length, 3)
            compare(mainWindow.mainPage.blockedTexts.length, 0)
        }

        function test_spacerAndEmptyStrips() {
            const spacer = createTemporaryObject(strip, mainWindow, { channel: manager.spacerChannel })
            verify(!findChild(spacer, "nameArea").visible)
            verify(!spacer.selectable || spacer.isSpacer)
            const empty = createTemporaryObject(strip, mainWindow, { channel: null })
            verify(!empty.selectable)
            compare(empty.opacity, 0)
        }

        function test_muteFlashesWhileAsserted_data() {
            // The channel is in mute groups 1 and 3 (bits 0 and 2).
            return [
                { tag: "own mute", mute: 1, asserted: 0, longOn: false, shortOn: true, lit: true },
                { tag: "assert on own mute, long phase off", mute: 1, asserted: 4, longOn: false, shortOn: true, lit: false },
                { tag: "assert on own mute, long phase on", mute: 1, asserted: 4, longOn: true, shortOn: false, lit: true },
                { tag: "assert only, short phase on", mute: 0, asserted: 4, longOn: false, shortOn: true, lit: true },
                { tag: "assert only, short phase off", mute: 0, asserted: 4, longOn: true, shortOn: false, lit: false },
                { tag: "another group asserted", mute: 0, asserted: 8, longOn: true, shortOn: true, lit: false },
            ]
        }

        function test_muteFlashesWhileAsserted(data) {
            const channel = createTemporaryObject(fakeChannel, testCase)
            channel.muteDriver.value = data.mute
            channel.muteGroupBfAssignDriver.value = 4 | 1
            const groups = createTemporaryObject(fakeManager, testCase)
            groups.muteGroupAssertBitField.bf = data.asserted
            const flash = createTemporaryObject(fakeFlash, testCase, { longFlashOn: data.longOn, shortFlashOn: data.shortOn })
            const button = createTemporaryObject(muteButton, mainWindow, { channel: channel, manager: groups, flashTimer: flash })
            compare(button.on, data.lit)
        }

        function test_sendTint() {
            const strip0 = createTemporaryObject(strip, mainWindow, { channel: input(0) })
            const overlay = findChild(strip0, "sendOverlay")
            const previous = manager.selected.mix
            const aux = manager.configuredAuxChannels.get(0)
            manager.selected.mix = aux
            tryVerify(() => overlay.visible, 1000)
            compare(overlay.color, aux.darkerChannelColor)
            manager.selected.mix = manager.groupChannels.get(0)
            tryVerify(() => !overlay.visible, 1000)
            manager.selected.mix = previous
            tryVerify(() => !overlay.visible, 1000)
        }

        function test_trayScrollsByGroups() {
            const t = createTemporaryObject(tray, mainWindow, { channels: manager.inputChannels })
            const count = manager.inputChannels.count
            compare(t.leftmostVisibleItemIndex, 0)
            t.scrollToGroup(1, 8)
            tryCompare(t, "leftmostVisibleItemIndex", 8, 1000)
            // A group past the end stops with the last strip at the right edge.
            t.scrollToGroup(100, 8)
            tryCompare(t, "leftmostVisibleItemIndex", count - 8, 1000)
            t.setLeftmostVisibleItemIndex(3)
            compare(t.leftmostVisibleItemIndex, 3)
            // Only the strips in view take the tray's height.
            const inView = findChild(t, input(3).channelTypeName + input(3).channelNumber)
            const outOfView = findChild(t, input(1).channelTypeName + input(1).channelNumber)
            compare(inView.height, t.height)
            compare(outOfView.height, 0)
        }

        // Strips waiting in the list's cache far from the view make nothing they would
        // show until a scroll brings them near, and keep it when the view moves away.
        function test_trayMakesStripsWhenNear() {
            const t = createTemporaryObject(tray, mainWindow, { channels: manager.inputChannels })
            const name = input(20).channelTypeName + input(20).channelNumber
            tryVerify(() => findChild(t, name) !== null, 2000)
            const far = findChild(t, name)
            compare(far.faderMeter, null)
            verify(!findChild(far, "muteButton"))
            verify(findChild(findChild(t, input(8).channelTypeName + input(8).channelNumber), "faderMeter"))
            t.setLeftmostVisibleItemIndex(16)
            tryVerify(() => far.faderMeter !== null, 1000)
            verify(findChild(far, "muteButton"))
            t.setLeftmostVisibleItemIndex(0)
            verify(far.faderMeter !== null)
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
