import QtQuick
import QtTest
import OvQml 1.0
import ConnectionInterfaceSingleton 1.0
import "qrc:/"

// The preamp and insert pages of the selected channel at half their design size,
// against the program's own hub: what each page shows for an input and for an FX strip,
// the gain text with the pad, the stereo image texts, the insert's greyed parts and the
// Unassign question; and, on the processing page, that each is made the first time its
// tab shows.
ProcessingWindow {
    id: mainWindow

    ProcessingPage {
        id: processingPage
        anchors.fill: parent
    }

    Component {
        id: preampPage
        ProcessingPreampContent {
            width: 759
            height: 300
            heightScalingFactor: 0.5
            widthScalingFactor: 0.5
        }
    }

    Component {
        id: insertPage
        ProcessingInsertContent {
            width: 759
            height: 300
            heightScalingFactor: 0.5
            widthScalingFactor: 0.5
        }
    }

    Component {
        id: stereoPanel
        PreampStereoImagePanel {
            width: 200
            height: 300
            heightScalingFactor: 0.5
            widthScalingFactor: 0.5
        }
    }

    Component {
        id: valvePanel
        ValvetoneValvePreamp {
            width: 400
            height: 300
            heightScalingFactor: 0.5
            widthScalingFactor: 0.5
        }
    }

    // Stands in for a holder whose drivers a test sets freely.
    Component {
        id: stereoHolder
        QtObject {
            property QtObject stereoModeDriver: QtObject { property int value: 0 }
            property QtObject stereoWidthDriver: QtObject { property int value: 100 }
        }
    }

    TestCase {
        id: testCase
        name: "PreampInsertPages"
        when: windowShown

        readonly property var menu: ConnectionInterface.menu
        readonly property var manager: ConnectionInterface.channelManager
        readonly property var selection: manager.selected

        function init() {
            failOnWarning(/.?/)
        }

        function select(channel) {
            selection.setChannelWithStrip(channel, false)
            compare(selection.channel, channel)
        }

        function test_pagesMadeWhenTheirTabShows() {
            menu.selectedPage = MenuManager.Processing
            const topPanel = findChild(processingPage, "processingTopPanel")
            const insertLoader = findChild(topPanel, "ProcessingInsertContentLoader")
            verify(insertLoader)
            verify(!insertLoader.active)
            verify(!insertLoader.item)
            select(manager.inputChannels.get(0))
            const list = findChild(findChild(processingPage, "processingWest"), "processingTabList")
            let insertIndex = -1
            for (let i = 0; i < list.model.count; ++i) {
                if (list.model.get(i).typeId === ProcessingType.INSERT)
                    insertIndex = i
            }
            verify(insertIndex >= 0)
            menu.selectedProcessingIndex = insertIndex
            tryCompare(topPanel, "shownType", ProcessingType.INSERT)
            verify(insertLoader.active)
            verify(insertLoader.item)
            compare(insertLoader.item.state, "normal")
            // Kept once made, while another tab shows.
            menu.selectedProcessingIndex = 0
            tryVerify(() => topPanel.shownType !== ProcessingType.INSERT)
            verify(insertLoader.item)
            // The pages not made yet stand in by name.
            const peqLoader = findChild(topPanel, "ProcessingPEQContentLoader")
            verify(peqLoader)
        }

        function test_nullSafeBeforeAnySelection() {
            // A page made with whatever the hub holds raises no warning and shows nothing
            // it cannot fill.
            const page = createTemporaryObject(preampPage, mainWindow)
            verify(page)
            const insert = createTemporaryObject(insertPage, mainWindow)
            verify(insert)
        }

        function test_inputShowsItsPanels() {
            select(manager.inputChannels.get(0))
            const page = createTemporaryObject(preampPage, mainWindow)
            verify(page.hasPreamp)
            verify(findChild(page, "preampPanels").visible)
            verify(findChild(page, "socketPreampPanel").visible)
            verify(findChild(page, "delayPanel").visible)
            compare(findChild(page, "stereoImagePanel").visible, page.stereoInput)
            // The meter runs from -40 to +18 dB; a mono input has no right meter.
            const meter = findChild(page, "preampLMeter")
            compare(meter.meterMinDb, -40)
            compare(meter.meterMaxDb, 18)
            compare(findChild(page, "preampRMeter").visible, !!page.channel.isStereo)
        }

        function test_fxStripsShowNoPreamp_data() {
            return [
                { tag: "fx return", list: "fxReturns" },
                { tag: "fx send", list: "fxSends" }
            ]
        }

        function test_fxStripsShowNoPreamp(data) {
            const strips = manager[data.list]
            verify(strips.count > 0)
            select(strips.get(0))
            const page = createTemporaryObject(preampPage, mainWindow)
            verify(!page.hasPreamp)
            verify(!findChild(page, "preampPanels").visible)
        }

        function test_gainTextFollowsThePad() {
            select(manager.inputChannels.get(1))
            const page = createTemporaryObject(preampPage, mainWindow)
            const controls = page.preamp.preampControls
            verify(controls)
            const gain = findChild(page, "gainControl")
            const units = ConnectionInterface.unitsHelper
            const value = controls.gainDriver.value
            controls.padDriver.value = 0
            compare(gain.text, "Gain\n" + units.getStringForValue(value, UnitsHelper.GAIN_OFFSET_DB, 0))
            controls.padDriver.value = 1
            compare(gain.text, "Gain\n" + units.getStringForValue(value, UnitsHelper.PADDED_GAIN_OFFSET_DB_TZ_ROUNDING, 0))
            controls.padDriver.value = 0
            // The range is 0 to +60 dB, the trim's -24 to +24 dB.
            compare(gain.valueMin, 32768)
            compare(gain.valueMax, 48128)
            const trim = findChild(page, "trimControl")
            compare(trim.valueMin, 0x6800)
            compare(trim.valueMax, 0x9800)
        }

        function test_stereoModeTexts_data() {
            return [
                { tag: "L / R", mode: 0, text: "L / R", width: true },
                { tag: "R / L", mode: 1, text: "R / L", width: true },
                { tag: "L -Pol / R", mode: 2, text: "L -Pol / R", width: true },
                { tag: "R -Pol / L", mode: 3, text: "R -Pol / L", width: true },
                { tag: "Mono", mode: 4, text: "Mono", width: false },
                { tag: "L / L", mode: 5, text: "L / L", width: false },
                { tag: "R / R", mode: 6, text: "R / R", width: false },
                { tag: "M / S", mode: 7, text: "M / S", width: true },
                { tag: "beyond the list", mode: 8, text: "", width: true },
                { tag: "negative", mode: -1, text: "", width: true }
            ]
        }

        function test_stereoModeTexts(data) {
            const holder = createTemporaryObject(stereoHolder, testCase)
            const panel = createTemporaryObject(stereoPanel, mainWindow, { holder: holder })
            holder.stereoModeDriver.value = data.mode
            compare(findChild(panel, "stereoModeButton").text, data.text)
            compare(findChild(panel, "stereoWidthControl").visible, data.width)
        }

        function test_stereoWidthTexts_data() {
            return [
                { tag: "mono", value: 0, text: "Mono" },
                { tag: "one", value: 1, text: "1%" },
                { tag: "half", value: 50, text: "50%" },
                { tag: "stereo", value: 100, text: "Stereo" }
            ]
        }

        function test_stereoWidthTexts(data) {
            const holder = createTemporaryObject(stereoHolder, testCase)
            const panel = createTemporaryObject(stereoPanel, mainWindow, { holder: holder })
            holder.stereoWidthDriver.value = data.value
            compare(findChild(panel, "stereoWidthControl").text, "Width\n" + data.text)
        }

        function test_stereoModeListWritesAndCloses() {
            const holder = createTemporaryObject(stereoHolder, testCase)
            const panel = createTemporaryObject(stereoPanel, mainWindow, { holder: holder })
            const list = findChild(panel, "stereoModeList")
            verify(!list.visible)
            verify(!list.item)
            mouseClick(findChild(panel, "stereoModeButton"))
            verify(list.visible)
            let entry = null
            tryVerify(() => (entry = findChild(panel, "stereoMode7")) !== null && entry.height > 0)
            mouseClick(entry)
            compare(holder.stereoModeDriver.value, 7)
            verify(!list.visible)
        }

        function test_monoInsertGreysTheRightSend() {
            select(manager.inputChannels.get(0))
            verify(!selection.channel.isStereo)
            const page = createTemporaryObject(insertPage, mainWindow)
            verify(page.insert)
            const right = findChild(page, "rightSend")
            verify(!right.enabled)
            compare(right.opacity, 0.5)
            verify(findChild(page, "leftSend").enabled)
            // Nothing past the first entries: the level waits.
            verify(!findChild(page, "insertLevelPicker").enabled)
            verify(!findChild(page, "insertInvalid").visible)
        }

        // An FX unit chosen as the left send: the unit's output becomes the return, and the
        // right send and the level grey out.
        function test_fxUnitInsertGreysTheRightSendAndTheLevel() {
            select(manager.inputChannels.get(0))
            const page = createTemporaryObject(insertPage, mainWindow)
            const insert = page.insert
            const fxInputL = 43
            const index = insert.sendLTypeModel.indexForValue(fxInputL)
            verify(index > 0, "FX unit entry " + index)
            insert.sendLTypeModel.currentIndex = index
            tryVerify(() => insert.isFxUnit)
            verify(page.fxUnit)
            verify(!findChild(page, "rightSend").enabled)
            compare(findChild(page, "rightSend").opacity, 0.5)
            verify(!findChild(page, "insertLevelPicker").enabled)
            insert.cancel()
            tryVerify(() => !insert.isFxUnit)
        }

        function test_unassignAsksFirst() {
            select(manager.inputChannels.get(0))
            const page = createTemporaryObject(insertPage, mainWindow)
            const question = findChild(page, "unassignQuestion")
            verify(!question.visible)
            const actions = findChild(page, "insertActions")
            actions.unassignAsked()
            verify(question.visible)
            const dialog = findChild(page, "unassignDialog")
            compare(dialog.line1Text, "Unassign")
            compare(dialog.line2Text, "Insert on currently selected channel will be unassigned.\n Continue?")
            dialog.closed(false)
            verify(!question.visible)
        }

        function test_valvePanelFollowsItsDrivers() {
            select(manager.inputChannels.get(0))
            const holder = selection.channelDrivers.preampModelDriverHolder
            verify(holder)
            const panel = createTemporaryObject(valvePanel, mainWindow, { holder: holder, channel: selection.channel })
            verify(panel.visible)
            const led = findChild(panel, "valveLed")
            verify(led.driver)
            led.driver.value = 1
            verify(led.on)
            led.driver.value = 0
            verify(!led.on)
            const knob = findChild(panel, "valveTypeKnob")
            compare(knob.driver, holder.valvetoneValveTypeDriver)
            compare(knob.positionCount, holder.valvetoneTypeStringCount)
            verify(findChild(panel, "valveMeter").driver)
        }

        function test_valvePanelHidesWithoutAPreamp() {
            select(manager.fxReturns.get(0))
            const panel = createTemporaryObject(valvePanel, mainWindow, { holder: null, channel: selection.channel })
            verify(!panel.visible)
        }

        function test_extendedLayoutInTheBottomBar() {
            const page = createTemporaryObject(insertPage, mainWindow)
            const normal = page.rowHeight
            page.state = "extended"
            verify(page.rowHeight < normal)
            compare(page.rowHeight, Math.round((page.height - 3 * page.gap) / 3))
        }
    }
}
