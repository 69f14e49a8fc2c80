import QtQuick
import QtTest
import OvQml 1.0
import ConnectionInterfaceSingleton 1.0
import "qrc:/"

// The processing page at half its design size (1024 x 708, both factors 0.5) against
// the program's own hub: the divider's rests and drags, what the page publishes, the
// reset after a connection, the routing page, the tabs and the mini meter strip.
ProcessingWindow {
    id: mainWindow

    ProcessingPage {
        id: processingPage
        anchors.fill: parent
    }

    ProcessingMiddleContent {
        id: looseStrip
        y: 200
        width: 759
        height: 70
        heightScalingFactor: 0.5
        widthScalingFactor: 0.5
        visible: false
    }

    TestCase {
        id: testCase
        name: "ProcessingPage"
        when: windowShown

        readonly property var menu: ConnectionInterface.menu
        readonly property var swipe: findChild(processingPage, "processingSwipeButton")
        readonly property var topPanel: findChild(processingPage, "processingTopPanel")
        readonly property var west: findChild(processingPage, "processingWest")

        function init() {
            failOnWarning(/.?/)
            menu.selectedPage = MenuManager.Processing
            swipe.goTo("middle")
            processingPage.lastProcessingBarState = "middle"
            compare(swipe.y, processingPage.middlePosition)
        }

        // Drags the handle by dy in steps, in the page's own coordinates (the handle
        // moves under the pointer), releasing unless told not to.
        function dragHandle(dy, release) {
            const start = swipe.mapToItem(processingPage, swipe.width / 2, swipe.height / 2)
            mousePress(processingPage, start.x, start.y)
            const steps = 10
            for (let i = 1; i <= steps; ++i)
                mouseMove(processingPage, start.x, start.y + dy * i / steps)
            if (release !== false)
                mouseRelease(processingPage, start.x, start.y + dy)
            return start
        }

        function test_designGeometry() {
            compare(processingPage.heightScalingFactor, 0.5)
            compare(processingPage.widthScalingFactor, 0.5)
            compare(processingPage.topPosition, 15)
            compare(processingPage.middlePosition, 314)
            compare(processingPage.bottomPosition, 598)
            compare(processingPage.panelHeight, 703)
            compare(swipe.width, 50)
            compare(swipe.height, 50)
            compare(west.x, 5)
            compare(west.width, 100)
            const centre = findChild(processingPage, "processingCentre")
            compare(centre.x, 110)
            compare(centre.width, 759)
            const mix = findChild(processingPage, "mixPanelFrame")
            compare(mix.x, 874)
            compare(mix.width, 145)
            // The handle sits in the middle of the centre column, the strip centred on it.
            const strip = findChild(processingPage, "dividerStrip")
            compare(strip.height, 70)
            compare(strip.y + strip.height / 2, swipe.y + swipe.height / 2)
        }

        function test_dragLandsOnARest_data() {
            // 250 x h up leaves the middle band: the top; 150 x h up is beyond the
            // handle's own height but inside the band: back to the middle.
            return [
                { tag: "250 h up: top", dy: -125, state: "top", y: 15 },
                { tag: "150 h up: middle", dy: -75, state: "middle", y: 314 },
                { tag: "250 h down: bottom", dy: 125, state: "bottom", y: 598 },
                { tag: "150 h down: middle", dy: 75, state: "middle", y: 314 },
                { tag: "within the handle: back", dy: -30, state: "middle", y: 314 }
            ]
        }

        function test_dragLandsOnARest(data) {
            dragHandle(data.dy)
            compare(swipe.state, data.state)
            compare(swipe.y, data.y)
            compare(menu.barPosition, data.state)
            compare(processingPage.barPosition, data.state)
        }

        function test_guiResizingWhileDragging() {
            verify(!ConnectionInterface.guiResizing)
            const start = dragHandle(-125, false)
            verify(swipe.dragging)
            verify(ConnectionInterface.guiResizing)
            mouseRelease(processingPage, start.x, start.y - 125)
            verify(!ConnectionInterface.guiResizing)
            compare(swipe.state, "top")
        }

        function test_routingParksTheDivider() {
            dragHandle(-125)
            compare(swipe.state, "top")
            menu.selectedPage = MenuManager.Routing
            verify(!processingPage.isProcessing)
            compare(swipe.state, "bottom")
            compare(menu.barPosition, "bottom")
            verify(!swipe.visible)
            verify(!topPanel.visible)
            verify(findChild(processingPage, "routingTopPanel").visible)
            // Another page and back to processing: the divider's own rest again.
            menu.selectedPage = MenuManager.Processing
            compare(swipe.state, "top")
            compare(menu.barPosition, "top")
            verify(swipe.visible)
        }

        function test_cleanupResets() {
            const inputs = ConnectionInterface.channelManager.inputChannels
            ConnectionInterface.channelManager.selected.setChannelWithStrip(inputs.get(0), false)
            processingPage.customSelectionIndex = 2
            processingPage.channelBankSelectionIndex = -1
            west.stripToggle = "custom"
            menu.selectedProcessingIndex = 1
            dragHandle(125)
            compare(swipe.state, "bottom")
            ConnectionInterface.connectionManager.cleanupSignal()
            compare(processingPage.channelBankSelectionIndex, 0)
            compare(processingPage.customSelectionIndex, -1)
            compare(swipe.state, "middle")
            compare(menu.barPosition, "middle")
            compare(processingPage.lastProcessingBarState, "middle")
            compare(west.stripToggle, "std")
            const list = menu.processingTypeList
            verify(menu.selectedProcessingIndex < list.count)
            compare(list.get(menu.selectedProcessingIndex).typeId, ProcessingType.CHANNEL)
        }

        function test_indexBeyondTheTabsKeepsThePage() {
            const inputs = ConnectionInterface.channelManager.inputChannels
            ConnectionInterface.channelManager.selected.setChannelWithStrip(inputs.get(1), false)
            const list = menu.processingTypeList
            verify(list.count > 2)
            menu.selectedProcessingIndex = 2
            const shown = list.get(2).typeId
            compare(topPanel.shownType, shown)
            verify(topPanel.pageOf(shown).visible)
            menu.selectedProcessingIndex = list.count + 3
            compare(topPanel.shownType, shown)
            verify(topPanel.pageOf(shown).visible)
            menu.forceRefreshSelectedProcessingIndexSignal()
            compare(topPanel.shownType, shown)
            // Exactly one page shows.
            let shownPages = 0
            for (const type of [ProcessingType.CHANNEL, ProcessingType.GATE, ProcessingType.INSERT, ProcessingType.PEQ,
                                ProcessingType.COMPRESSOR, ProcessingType.GEQ, ProcessingType.HPF])
                shownPages += topPanel.pageOf(type).visible ? 1 : 0
            compare(shownPages, 1)
            menu.selectedProcessingIndex = 0
            compare(topPanel.shownType, ProcessingType.CHANNEL)
        }

        function test_tabListWritesTheMenu() {
            const inputs = ConnectionInterface.channelManager.inputChannels
            ConnectionInterface.channelManager.selected.setChannelWithStrip(inputs.get(2), false)
            const tabs = findChild(west, "processingTabList")
            verify(tabs.visible)
            compare(tabs.count, menu.processingTypeList.count)
            mouseClick(tabs, tabs.width / 2, tabs.itemHeight * 1.5)
            compare(menu.selectedProcessingIndex, 1)
            compare(topPanel.shownType, menu.processingTypeList.get(1).typeId)
            menu.selectedProcessingIndex = 0
            compare(tabs.currentIndex, 0)
        }

        function test_bankListsFollowThePage() {
            const banks = findChild(west, "bankList")
            const customs = findChild(west, "customList")
            compare(banks.count, 6)
            const texts = []
            for (let i = 0; i < banks.count; ++i)
                texts.push(ConnectionInterface.layerManager.stdBankTypeList.get(i).buttonText)
            compare(texts, ["Inputs", "Mix", "FX", "DCAs", "Mute Groups", "Soft Keys"])
            verify(banks.visible)
            verify(!customs.visible)
            // The toggle flips the list shown beside the bank.
            const toggle = findChild(west, "stripToggleButton")
            compare(toggle.text, west.usingCustomStrips ? "Custom" : "Layers")
            mouseClick(toggle)
            compare(west.stripToggle, "custom")
            compare(toggle.text, "Standard")
            verify(customs.visible)
            verify(!banks.visible)
            mouseClick(customs, customs.width / 2, customs.itemHeight / 2)
            compare(processingPage.customSelectionIndex, 0)
            compare(processingPage.channelBankSelectionIndex, -1)
            mouseClick(toggle)
            mouseClick(banks, banks.width / 2, banks.itemHeight * 2.5)
            compare(processingPage.channelBankSelectionIndex, 2)
            compare(processingPage.customSelectionIndex, -1)
            compare(west.stripToggle, "std")
            // At the top both lists show.
            dragHandle(-125)
            verify(banks.visible && customs.visible)
            verify(!toggle.visible)
            processingPage.channelBankSelectionIndex = 0
        }

        function test_bankMenuAtTheBottom() {
            dragHandle(125)
            const button = findChild(west, "bankMenuButton")
            verify(button.visible)
            compare(button.y, 668)
            compare(button.text, "Inputs")
            verify(!west.bankMenuOpen)
            mouseClick(button)
            verify(west.bankMenuOpen)
            verify(!findChild(west, "westMiddleContent").visible)
            // The menu closes when the divider moves.
            swipe.goTo("middle")
            verify(!west.bankMenuOpen)
        }

        function test_miniMeterGroups() {
            looseStrip.channels = fortyChannels
            const groups = findChild(looseStrip, "miniMeterGroups")
            compare(looseStrip.numGroups, 5)
            compare(groups.count, 5)
            compare(looseStrip.groupWidth, 80)
            // Three groups left of the centre gap; the fourth starts after it.
            const g2 = groups.itemAt(2)
            const g3 = groups.itemAt(3)
            compare(groups.itemAt(0).x, looseStrip.leftGap)
            compare(groups.itemAt(1).x - groups.itemAt(0).x, 80 + 42)
            compare(g3.x - (g2.x + g2.width), looseStrip.centreGap)
            compare(looseStrip.centreGap, 90)
            compare(groups.itemAt(4).x - g3.x, 80 + 42)
            // Each group meters its own eight channels.
            const meters = findChild(g3, "miniMeters")
            compare(meters.blockWidth, 8)
            compare(meters.blockHeight, 2)
            // Each group's columns: its channels' numbers, and the yellow bars under the
            // strips in view, here inputs 6 to 13 across the first two groups.
            const columns0 = groups.itemAt(0).columns
            compare(columns0.numbers[0], fortyChannels.get(0).channelNumberString)
            compare(groups.itemAt(4).columns.numbers[7], fortyChannels.get(39).channelNumberString)
            looseStrip.firstVisibleIndex = 5
            looseStrip.visibleCount = 8
            compare(columns0.inView, [false, false, false, false, false, true, true, true])
            compare(groups.itemAt(1).columns.inView, [true, true, true, true, true, false, false, false])
            compare(g2.columns.inView, Array(8).fill(false))
            compare(columns0.barHeight, 1.5)
            compare(columns0.radius, 2)
            looseStrip.firstVisibleIndex = 0
            looseStrip.channels = null
            compare(groups.count, 0)
        }

        function test_miniMeterPressScrollsToTheGroup() {
            looseStrip.channels = fortyChannels
            const spy = createTemporaryQmlObject("import QtTest; SignalSpy { signalName: \"groupPressed\" }", testCase)
            spy.target = looseStrip
            looseStrip.visible = true
            const g1 = findChild(looseStrip, "miniMeterGroups").itemAt(1)
            mouseClick(g1)
            compare(spy.count, 1)
            compare(spy.signalArguments[0][0], 1)
            looseStrip.visible = false
            looseStrip.channels = null
        }

        function test_headerShowsTheChannel() {
            const inputs = ConnectionInterface.channelManager.inputChannels
            const channel = inputs.get(3)
            ConnectionInterface.channelManager.selected.setChannelWithStrip(channel, false)
            const text = findChild(west, "channelHeaderText")
            compare(text.text, channel.channelName !== "" ? channel.channelName : channel.designator)
            const descriptor = west.renameDescriptor()
            compare(descriptor.line1Text, "Enter Channel name for:")
            compare(descriptor.line2Text, channel.designator)
            compare(descriptor.maxLength, 6)
            const dca = ConnectionInterface.channelManager.dcaChannels.get(0)
            ConnectionInterface.channelManager.selected.setChannelWithStrip(dca, false)
            compare(west.renameDescriptor().line1Text, "Enter DCA name for:")
        }

        function test_setMixChannel() {
            const selection = ConnectionInterface.channelManager.selected
            const aux = ConnectionInterface.channelManager.mixChannels.get(0)
            processingPage.setMixChannel(aux)
            compare(selection.mix, aux)
            processingPage.setMixChannel(aux)
            compare(selection.mix, aux)
        }
    }
}
