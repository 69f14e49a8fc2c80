import QtQuick
import OvQml 1.0
import GuiSettingsSingleton 1.0
import ConnectionInterfaceSingleton 1.0
import PersistentLocalSettingsSingleton 1.0

// The processing page's left panel: the selected channel's header (a press renames the
// channel), the processing tabs, and the bank and custom strip (or desk layer) lists
// that choose the strips of the bank below the divider. Where the lists show follows
// the divider: both below the header at the top, the one the toggle chooses beside the
// bank in the middle, and behind a bank menu button at the bottom.
Item {
    id: west

    // The processing page (its bank and custom indexes).
    property var page: null
    property real heightScalingFactor: 1
    property real widthScalingFactor: 1
    property real cornerRadius: 10 * widthScalingFactor
    property int horizontalGap: Math.round(10 * widthScalingFactor)
    property int verticalGap: Math.round(10 * heightScalingFactor)
    property int buttonHeight: Math.round(70 * heightScalingFactor)
    property string barPosition: "middle"
    property bool isProcessing: true
    property var selectedChannel: null
    property bool noChannelSelected: true
    // The height of the page where the bank starts below the divider at its middle rest.
    property real lowerMenuY: 0
    // Set by the routing page while it shows its overview.
    property bool routingOverviewShown: false
    // The channel rename dialog; the page opens it with renameDescriptor().
    property Component renameDialog: null

    // "std": the bank list; "custom": the custom strip or layer list.
    property string stripToggle: "std"
    property bool bankMenuOpen: false

    readonly property var menu: ConnectionInterface.menu
    readonly property var layerManager: ConnectionInterface.layerManager
    readonly property var connectionManager: ConnectionInterface.connectionManager
    readonly property bool offline: connectionManager ? connectionManager.offlineMode : true
    readonly property bool followDeskLayers: PersistentLocalSettings.followDeskLayers
                                             ? !!PersistentLocalSettings.followDeskLayers.value : false
    // Custom strips are offered online while the desk layers are not followed.
    readonly property bool usingCustomStrips: !offline && !followDeskLayers
    readonly property var bankModel: layerManager ? layerManager.stdBankTypeList : null
    readonly property var customModel: layerManager
                                       ? (usingCustomStrips ? layerManager.customStripTypeList
                                                            : layerManager.layerStripTypeList) : null
    readonly property int bankIndex: page ? page.channelBankSelectionIndex : 0
    readonly property int customIndex: page ? page.customSelectionIndex : -1
    readonly property string toggleText: stripToggle === "std" ? (usingCustomStrips ? "Custom" : "Layers") : "Standard"
    readonly property string selectedBankText: {
        const model = bankIndex >= 0 ? bankModel : customModel
        const index = bankIndex >= 0 ? bankIndex : customIndex
        const entry = model && index >= 0 && index < model.count ? model.get(index) : null
        return entry ? entry.buttonText : ""
    }
    readonly property int fontPixelSize: GuiSettings.fontSettings.normalPixelSize
    readonly property string fontFamily: GuiSettings.fontSettings.normalFamily
    readonly property real lowerMenuTop: lowerMenuY + verticalGap

    function setProcessingType(typeId) {
        if (!menu)
            return
        const index = menu.getProcessingTypeIndex(typeId)
        if (index >= 0)
            menu.selectedProcessingIndex = index
    }

    function chooseBank(index) {
        if (!page || index < 0)
            return
        page.channelBankSelectionIndex = index
        page.customSelectionIndex = -1
        stripToggle = "std"
    }

    function chooseCustom(index) {
        if (!page || index < 0)
            return
        page.customSelectionIndex = index
        page.channelBankSelectionIndex = -1
        stripToggle = "custom"
    }

    // What the rename dialog is opened with for the selected channel; null when the
    // channel cannot be named.
    function renameDescriptor() {
        const channel = selectedChannel
        if (!channel || noChannelSelected || !channel.canName)
            return null
        const isDca = channel.uiChannelType === Channel.DCA
        return {
            channel: channel,
            maxLength: 6,
            line1Text: isDca ? "Enter DCA name for:" : "Enter Channel name for:",
            line2Text: channel.designator,
            showColours: channel.canColor
        }
    }

    // A press on the header: the rename dialog when the user may name strips, else the
    // permission notice.
    function headerPressed() {
        const descriptor = renameDescriptor()
        if (!descriptor)
            return
        if (!namePermission.hasPermission) {
            if (typeof mainPage !== "undefined" && mainPage)
                mainPage.userPermissionBlocked(namePermission.noPermissionText)
            return
        }
        if (renameDialog && typeof popupMgr !== "undefined" && popupMgr)
            popupMgr.createPopup(renameDialog, descriptor)
    }

    onBarPositionChanged: bankMenuOpen = false
    onIsProcessingChanged: bankMenuOpen = false
    onSelectedChannelChanged: bankMenuOpen = false
    Connections {
        target: ConnectionInterface
        function onGuiResizingChanged() {
            if (ConnectionInterface.guiResizing)
                west.bankMenuOpen = false
        }
    }

    UserPermissionItem {
        id: namePermission
        function validatePermission() {
            return isAllowedForCurrentUser(QtUserPermissionManager.USER_PERMISSION_STRIP_NAME_COLOUR)
        }
        function validateNoText() {
            const strings = manager ? manager.permissionStrings : null
            return strings ? strings[QtUserPermissionManager.USER_PERMISSION_STRIP_NAME_COLOUR] : ""
        }
    }

    // The selected channel's name, or its designator while it has none.
    Rectangle {
        id: header
        objectName: "channelHeader"
        readonly property bool named: !!west.selectedChannel && !west.noChannelSelected
                                      && west.selectedChannel.channelName !== ""
        width: parent.width
        height: Math.round(120 * west.heightScalingFactor)
        radius: west.cornerRadius
        color: west.selectedChannel && !west.noChannelSelected ? west.selectedChannel.darkerChannelColor : "black"
        border.color: west.selectedChannel && !west.noChannelSelected ? west.selectedChannel.channelColor : "black"
        border.width: 2 * west.widthScalingFactor

        Text {
            objectName: "channelHeaderText"
            anchors.fill: parent
            anchors.margins: west.horizontalGap
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            color: "white"
            font.family: west.fontFamily
            font.pixelSize: GuiSettings.fontSettings.largePixelSize
            text: !west.selectedChannel || west.noChannelSelected ? ""
                  : header.named ? west.selectedChannel.channelName : west.selectedChannel.designator
        }
        Text {
            x: west.horizontalGap / 2
            y: west.verticalGap / 2
            visible: header.named
            color: "white"
            font.family: west.fontFamily
            font.pixelSize: GuiSettings.fontSettings.verySmallPixelSize
            text: west.selectedChannel ? west.selectedChannel.designator : ""
        }
        MouseArea {
            anchors.fill: parent
            onReleased: (mouse) => {
                if (containsMouse)
                    west.headerPressed()
            }
        }
    }

    // The processing tabs of the selected channel.
    SelectionList {
        id: tabList
        objectName: "processingTabList"
        y: header.height + west.verticalGap
        width: parent.width
        height: Math.min(itemHeight * count, west.lowerMenuY - y)
        visible: west.barPosition === "middle" && west.isProcessing
        model: west.menu ? west.menu.processingTypeList : null
        itemHeight: west.buttonHeight
        itemWidth: width
        radius: west.cornerRadius
        font: west.fontFamily
        fontPixelSize: west.fontPixelSize
        currentIndex: west.menu ? west.menu.selectedProcessingIndex : 0
        onPressed: {
            if (west.menu)
                west.menu.selectedProcessingIndex = currentIndex
            currentIndex = Qt.binding(() => west.menu ? west.menu.selectedProcessingIndex : 0)
        }
        Connections {
            target: west.menu
            function onForceRefreshSelectedProcessingIndexSignal() {
                tabList.currentIndex = Qt.binding(() => west.menu ? west.menu.selectedProcessingIndex : 0)
            }
        }
    }

    // The overview column at the bottom rest, the routing strip on the routing page.
    Loader {
        id: middleContent
        objectName: "westMiddleContent"
        y: header.height + west.verticalGap
        width: parent.width
        height: Math.round(1116 * west.heightScalingFactor)
        visible: !west.bankMenuOpen
        sourceComponent: west.isProcessing
                         ? (west.barPosition === "bottom" && !west.noChannelSelected ? overviewComponent : null)
                         : (!west.noChannelSelected && !west.routingOverviewShown ? routingStripComponent : null)
    }

    // A press on a summary of the overview column selects the tab of its type.
    Connections {
        target: middleContent.item
        ignoreUnknownSignals: true
        function onSmallChannelPressed() { west.setProcessingType(ProcessingType.CHANNEL) }
        function onSmallGateGraphPressed() { west.setProcessingType(ProcessingType.GATE) }
        function onSmallGEQGraphPressed() { west.setProcessingType(ProcessingType.GEQ) }
        function onSmallPEQGraphPressed() { west.setProcessingType(ProcessingType.PEQ) }
        function onSmallCompressorGraphPressed() { west.setProcessingType(ProcessingType.COMPRESSOR) }
        function onSmallInsertPressed() { west.setProcessingType(ProcessingType.INSERT) }
        function onSmallHPFPressed() { west.setProcessingType(ProcessingType.HPF) }
    }

    // Stand in by name until the overview column and the routing strip exist.
    Component {
        id: overviewComponent
        PagePlaceholder { objectName: "ExtendedLeftPanelContent"; pageName: "ExtendedLeftPanelContent" }
    }
    Component {
        id: routingStripComponent
        PagePlaceholder { objectName: "RoutingStripItem"; pageName: "RoutingStripItem" }
    }

    // The strip lists. At the top both show below the header; in the middle the one the
    // toggle chooses shows beside the bank, the toggle below it; at the bottom they live
    // in the bank menu.
    Item {
        id: lists
        readonly property bool atTop: west.barPosition === "top"
        readonly property bool inMiddle: west.barPosition === "middle"
        readonly property bool inMenu: west.barPosition === "bottom"
        anchors.fill: parent

        SelectionList {
            id: customList
            objectName: "customList"
            parent: lists.inMenu ? menuPanel : lists
            visible: lists.atTop || lists.inMenu || (lists.inMiddle && west.stripToggle === "custom")
            y: lists.atTop ? header.height + west.verticalGap
               : lists.inMenu ? west.verticalGap : west.lowerMenuTop
            width: west.width
            height: west.buttonHeight * count
            model: west.customModel
            listColor: "white"
            itemHeight: west.buttonHeight
            itemWidth: width
            radius: west.cornerRadius
            font: west.fontFamily
            fontPixelSize: west.fontPixelSize
            currentIndex: west.customIndex
            onPressed: {
                west.chooseCustom(currentIndex)
                currentIndex = Qt.binding(() => west.customIndex)
            }
        }

        SelectionList {
            id: bankList
            objectName: "bankList"
            parent: lists.inMenu ? menuPanel : lists
            visible: lists.atTop || lists.inMenu || (lists.inMiddle && west.stripToggle === "std")
            y: lists.atTop || lists.inMenu ? customList.y + customList.height + west.verticalGap : west.lowerMenuTop
            width: west.width
            height: west.buttonHeight * count
            model: west.bankModel
            itemHeight: west.buttonHeight
            itemWidth: width
            radius: west.cornerRadius
            font: west.fontFamily
            fontPixelSize: west.fontPixelSize
            currentIndex: west.bankIndex
            onPressed: {
                west.chooseBank(currentIndex)
                currentIndex = Qt.binding(() => west.bankIndex)
            }
        }

        StandardButton {
            id: toggleButton
            objectName: "stripToggleButton"
            visible: lists.inMiddle
            y: (west.stripToggle === "std" ? bankList.y + bankList.height : customList.y + customList.height)
               + west.verticalGap
            width: west.width
            height: west.buttonHeight
            radius: west.cornerRadius
            text: west.toggleText
            fontFamily: west.fontFamily
            fontPixelSize: west.fontPixelSize
            onPressedSignal: west.stripToggle = west.stripToggle === "std" ? "custom" : "std"
        }
    }

    // The bank menu at the bottom rest: a button with the chosen bank's name and a
    // panel that slides open above it with both lists.
    Rectangle {
        id: menuPanel
        objectName: "bankMenuPanel"
        readonly property real openY: Math.round(180 * west.heightScalingFactor) - west.verticalGap
        visible: lists.inMenu && (west.bankMenuOpen || y < bankMenuButton.y - 1)
        clip: true
        width: west.width
        height: bankMenuButton.y - openY - west.verticalGap
        y: west.bankMenuOpen ? openY : bankMenuButton.y
        color: "black"
        opacity: 0.9
        radius: west.cornerRadius
        Behavior on y { SpringAnimation { spring: 3; damping: 0.2; mass: 0.5 } }
    }

    Canvas {
        id: triangle
        objectName: "bankMenuTriangle"
        visible: lists.inMenu
        width: Math.round(40 * west.widthScalingFactor)
        height: Math.round(20 * west.heightScalingFactor)
        x: (west.width - width) / 2
        y: bankMenuButton.y - height - west.verticalGap / 2
        rotation: west.bankMenuOpen ? 180 : 0
        Behavior on rotation { NumberAnimation { duration: 100 } }
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            ctx.fillStyle = "white"
            ctx.beginPath()
            ctx.moveTo(0, height)
            ctx.lineTo(width, height)
            ctx.lineTo(width / 2, 0)
            ctx.closePath()
            ctx.fill()
        }
        MouseArea {
            anchors.fill: parent
            onPressed: west.bankMenuOpen = !west.bankMenuOpen
        }
    }

    LatchingButton {
        id: bankMenuButton
        objectName: "bankMenuButton"
        visible: lists.inMenu
        y: Math.round(1336 * west.heightScalingFactor)
        width: west.width
        height: west.buttonHeight
        text: west.selectedBankText
        fontFamily: west.fontFamily
        fontPixelSize: west.fontPixelSize
        enableExternalControl: true
        externalValue: west.bankMenuOpen
        // The button shows the menu's state; the press goes to the area above it.
        MouseArea {
            anchors.fill: parent
            onPressed: west.bankMenuOpen = !west.bankMenuOpen
        }
    }
}
