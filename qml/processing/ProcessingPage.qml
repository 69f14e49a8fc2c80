import QtQuick
import OvQml 1.0
import GuiSettingsSingleton 1.0
import ConnectionInterfaceSingleton 1.0
import PersistentLocalSettingsSingleton 1.0

// The main work page, shown for both Processing and Routing: the selected channel's
// header, tabs and bank lists on the left; in the centre the processing (or routing)
// content above a draggable divider that carries the mini meters, and the channel bank
// below it; the mix panel on the right. The divider rests at the top, the middle or the
// bottom; the other pages lay themselves out by that rest (the menu's bar position).
Item {
    id: page
    objectName: "processingPage"

    // Set by the main page to drop and rebuild what the page shows.
    property bool visibilityOverride: false

    // Design size 2048 x 1416.
    readonly property real heightScalingFactor: height / 1416
    readonly property real widthScalingFactor: width / 2048
    readonly property real minScalingFactor: Math.min(heightScalingFactor, widthScalingFactor)
    readonly property int panelHeight: Math.round(1406 * heightScalingFactor)
    readonly property real cornerRadius: 10 * widthScalingFactor
    readonly property int horizontalGap: Math.round(10 * widthScalingFactor)
    readonly property int verticalGap: Math.round(10 * heightScalingFactor)
    readonly property int buttonHeight: Math.round(70 * heightScalingFactor)
    readonly property int buttonWidth: Math.round(200 * widthScalingFactor)

    // The divider's rests and the band around the middle that snaps back to it.
    readonly property int topPosition: Math.round(30 * heightScalingFactor)
    readonly property int middlePosition: Math.round(628 * heightScalingFactor)
    readonly property int bottomPosition: Math.round(1196 * heightScalingFactor)
    readonly property real middleBand: 200 * heightScalingFactor
    readonly property real dividerSize: 100 * minScalingFactor
    readonly property int dividerStripHeight: Math.round(140 * heightScalingFactor)

    // The standard bank chosen (-1 while a custom or layer strip is), and the custom or
    // layer strip chosen (-1 while a standard bank is).
    property int channelBankSelectionIndex: 0
    property int customSelectionIndex: -1

    readonly property var menu: ConnectionInterface.menu
    readonly property var channelManager: ConnectionInterface.channelManager
    readonly property var layerManager: ConnectionInterface.layerManager
    readonly property var selection: channelManager ? channelManager.selected : null
    readonly property var selectedChannel: selection ? selection.channel : null
    readonly property bool noChannelSelected: !selectedChannel || selectedChannel.uiChannelType === Channel.UNUSED
    readonly property bool isProcessing: !menu || menu.selectedPage !== MenuManager.Routing
    readonly property string barPosition: swipeButton.state === "dummy" ? (menu ? menu.barPosition : "middle")
                                                                          : swipeButton.state
    // Where the divider was when the page last left processing.
    property string lastProcessingBarState: "middle"
    readonly property bool dragging: swipeButton.dragging

    // The bank's channels, as the bank itself takes them from the layer manager.
    readonly property bool usingCustomStrips: west.usingCustomStrips
    readonly property var bankChannels: {
        if (!layerManager)
            return null
        if (channelBankSelectionIndex < 0)
            return customSelectionIndex >= 0 ? layerManager.getLayerChannels(customSelectionIndex, usingCustomStrips)
                                             : null
        const banks = layerManager.stdBankTypeList
        const entry = banks && channelBankSelectionIndex < banks.count ? banks.get(channelBankSelectionIndex) : null
        return entry ? entry.channelList : null
    }
    readonly property var bank: bankLoader.item
    readonly property var tray: bank && bank.channelTray ? bank.channelTray : null
    readonly property var trayChannels: tray && tray.channels ? tray.channels : bankChannels
    readonly property int trayFirstVisible: tray && tray.leftmostVisibleItemIndex !== undefined
                                            ? tray.leftmostVisibleItemIndex : 0
    readonly property int trayVisibleCount: {
        if (tray && tray.numberOfChannelsVisible !== undefined)
            return tray.numberOfChannelsVisible
        const setting = PersistentLocalSettings.numberOfChannelsInTray
        return setting && setting.value > 0 ? setting.value : 8
    }

    signal titleMenuBackClickedSignal(int pageType)

    // Makes the channel the selected mix unless it already is.
    function setMixChannel(Ch) {
        if (!selection || !Ch)
            return
        if (selection.mix && selection.mix.channelIndex === Ch.channelIndex)
            return
        selection.mix = Ch
    }

    // A press on mini meter group `index`: the bank and the routing panel scroll to it.
    function groupPressed(index) {
        if (tray && typeof tray.scrollToGroup === "function")
            tray.scrollToGroup(index, 8)
        const routing = routingTopPanel.item
        if (routingTopPanel.visible && routing && typeof routing.scrollToGroupSignal === "function")
            routing.scrollToGroupSignal(index, 8)
    }

    // After a connection: the first bank, the middle rest, the channel tab.
    function cleanup() {
        channelBankSelectionIndex = 0
        customSelectionIndex = -1
        lastProcessingBarState = "middle"
        swipeButton.goTo("middle")
        west.setProcessingType(ProcessingType.CHANNEL)
        west.stripToggle = "std"
    }

    onTitleMenuBackClickedSignal: (pageType) => {
        const routing = routingTopPanel.item
        if (!isProcessing && routing && typeof routing.backClicked === "function")
            routing.backClicked()
    }

    // Routing keeps the divider at the bottom; processing gets its own rest back.
    onIsProcessingChanged: {
        if (isProcessing) {
            swipeButton.goTo(lastProcessingBarState)
        } else {
            lastProcessingBarState = swipeButton.state
            swipeButton.goTo("bottom")
        }
    }
    Component.onCompleted: {
        if (!isProcessing)
            swipeButton.goTo("bottom")
    }

    Connections {
        target: ConnectionInterface.connectionManager
        function onCleanupSignal() { page.cleanup() }
    }

    ProcessingWest {
        id: west
        objectName: "processingWest"
        page: page
        x: page.horizontalGap
        width: page.buttonWidth
        height: page.panelHeight
        heightScalingFactor: page.heightScalingFactor
        widthScalingFactor: page.widthScalingFactor
        cornerRadius: page.cornerRadius
        horizontalGap: page.horizontalGap
        verticalGap: page.verticalGap
        buttonHeight: page.buttonHeight
        barPosition: page.barPosition
        isProcessing: page.isProcessing
        selectedChannel: page.selectedChannel
        noChannelSelected: page.noChannelSelected
        lowerMenuY: page.middlePosition + page.dividerSize / 2 + page.dividerStripHeight / 2
        routingOverviewShown: routingTopPanel.item && routingTopPanel.item.overviewShown !== undefined
                              ? !!routingTopPanel.item.overviewShown : false
    }

    Item {
        id: centre
        objectName: "processingCentre"
        x: west.x + west.width + page.horizontalGap
        width: Math.round(1518 * page.widthScalingFactor)
        height: page.panelHeight

        ProcessingTopPanel {
            id: topPanel
            objectName: "processingTopPanel"
            width: parent.width
            height: Math.max(0, dividerStrip.y - page.verticalGap / 2)
            visible: page.barPosition !== "top" && page.isProcessing && !page.noChannelSelected
            heightScalingFactor: page.heightScalingFactor
            widthScalingFactor: page.widthScalingFactor
            cornerRadius: page.cornerRadius
            barPosition: page.barPosition
        }

        // The routing page's own top panel; it stands in by name until it exists.
        Loader {
            id: routingTopPanel
            objectName: "routingTopPanel"
            width: parent.width
            height: topPanel.height
            active: !page.isProcessing
            visible: active
            sourceComponent: PagePlaceholder { objectName: "RoutingTopPanel"; pageName: "RoutingTopPanel" }
        }

        RectangularGlow {
            anchors.fill: dividerStrip
            anchors.margins: -glowRadius / 2
            visible: page.dragging
            glowRadius: 20 * page.widthScalingFactor
            spread: 0.01
            cornerRadius: page.cornerRadius + glowRadius / 2
            color: Qt.rgba(1, 1, 1, 0.5)
        }

        // The divider: the mini meters, centred on the handle.
        Rectangle {
            id: dividerStrip
            objectName: "dividerStrip"
            width: parent.width
            height: page.dividerStripHeight
            y: Math.round(swipeButton.y + swipeButton.height / 2 - height / 2)
            radius: page.cornerRadius
            color: page.dragging && typeof theme !== "undefined" && theme && theme.backgroundColor !== undefined
                   ? theme.backgroundColor : "transparent"
            border.color: "black"
            border.width: 1

            ProcessingMiddleContent {
                id: middleContent
                objectName: "processingMiddleContent"
                anchors.fill: parent
                channels: page.trayChannels
                firstVisibleIndex: page.trayFirstVisible
                visibleCount: page.trayVisibleCount
                heightScalingFactor: page.heightScalingFactor
                widthScalingFactor: page.widthScalingFactor
                verticalGap: page.verticalGap
                onGroupPressed: (index) => page.groupPressed(index)
            }
        }

        ProcessingSwipeButton {
            id: swipeButton
            objectName: "processingSwipeButton"
            x: Math.round((parent.width - width) / 2)
            width: page.dividerSize
            height: page.dividerSize
            radius: page.cornerRadius
            visible: page.isProcessing
            topPosition: page.topPosition
            middlePosition: page.middlePosition
            bottomPosition: page.bottomPosition
            middleBand: page.middleBand
            iconScale: page.minScalingFactor
        }

        // The channel bank below the divider.
        Loader {
            id: bankLoader
            objectName: "channelBank"
            y: dividerStrip.y + dividerStrip.height
            width: parent.width
            height: Math.max(0, parent.height - y)
            sourceComponent: bankComponent
        }
    }

    // The channel bank; it stands in by name until the strips exist.
    Component {
        id: bankComponent
        PagePlaceholder { objectName: "ProcessingChannelBank"; pageName: "ProcessingChannelBank" }
    }

    // The mix panel; it stands in by name until it exists.
    Rectangle {
        id: mixPanelFrame
        objectName: "mixPanelFrame"
        x: centre.x + centre.width + page.horizontalGap
        width: Math.round(290 * page.widthScalingFactor)
        height: page.panelHeight
        radius: page.cornerRadius
        color: Qt.rgba(0, 0, 0, 0.7)

        Loader {
            id: mixPanel
            objectName: "mixPanel"
            anchors.fill: parent
            sourceComponent: PagePlaceholder { objectName: "ProcessingMixPanel"; pageName: "ProcessingMixPanel" }
            Binding {
                target: mixPanel.item
                property: "swipeButtonState"
                value: page.barPosition
                when: !!mixPanel.item && mixPanel.item.swipeButtonState !== undefined
            }
        }
    }
}
