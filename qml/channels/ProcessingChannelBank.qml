import QtQuick
import ConnectionInterfaceSingleton 1.0
import PersistentLocalSettingsSingleton 1.0

// The strips of the processing page: the tray bound to the selected fader bank (or
// custom bank when channelBankSelectionIndex is -1), as many strips across as the
// user's setting asks. Each bank remembers where it was scrolled to.
Item {
    id: root

    property int channelBankSelectionIndex: 0
    property int customSelectionIndex: 0
    property bool onRoutingPage: false
    readonly property real widthScalingFactor: width / 2048
    readonly property real heightScalingFactor: height / 1416
    readonly property int gap: Math.round(10 * widthScalingFactor)
    readonly property int verticalGap: Math.round(10 * heightScalingFactor)
    readonly property int buttonHeight: Math.round(70 * heightScalingFactor)
    readonly property int channelCount: Math.max(1, PersistentLocalSettings && PersistentLocalSettings.numberOfChannelsInTray
                                                    ? PersistentLocalSettings.numberOfChannelsInTray.value : 8)
    readonly property int channelWidth: Math.round((width - (channelCount + 1) * gap) / channelCount)
    readonly property var layerManager: ConnectionInterface.layerManager
    readonly property bool offline: ConnectionInterface.connectionManager ? ConnectionInterface.connectionManager.offlineMode : true
    readonly property bool followDeskLayers: PersistentLocalSettings && PersistentLocalSettings.followDeskLayers
                                             ? PersistentLocalSettings.followDeskLayers.value === true : false
    readonly property bool customBank: channelBankSelectionIndex === -1
    readonly property var channels: {
        if (!layerManager)
            return null
        if (customBank)
            return layerManager.getLayerChannels(customSelectionIndex, !offline && !followDeskLayers)
        const banks = layerManager.stdBankTypeList
        if (!banks || channelBankSelectionIndex < 0 || channelBankSelectionIndex >= banks.count)
            return null
        const bank = banks.get(channelBankSelectionIndex)
        return bank ? bank.channelList : null
    }
    readonly property alias tray: tray

    // Leftmost strip of each of the six standard and six custom banks.
    property var standardPositions: [0, 0, 0, 0, 0, 0]
    property var customPositions: [0, 0, 0, 0, 0, 0]

    function positionSlot() {
        return customBank ? customSelectionIndex : channelBankSelectionIndex
    }
    function rememberPosition() {
        const slot = positionSlot()
        if (slot < 0 || slot >= 6)
            return
        if (customBank)
            customPositions[slot] = tray.leftmostVisibleItemIndex
        else
            standardPositions[slot] = tray.leftmostVisibleItemIndex
    }
    function restorePosition() {
        const slot = positionSlot()
        const index = slot < 0 || slot >= 6 ? 0 : customBank ? customPositions[slot] : standardPositions[slot]
        tray.setLeftmostVisibleItemIndex(index)
    }

    state: ConnectionInterface.menu && ConnectionInterface.menu.barPosition === "top" ? "extended"
         : ConnectionInterface.menu && ConnectionInterface.menu.barPosition === "bottom" ? "minimal" : "normal"
    states: [ State { name: "normal" }, State { name: "extended" }, State { name: "minimal" } ]

    onChannelsChanged: Qt.callLater(restorePosition)

    ChannelTray {
        id: tray
        objectName: "channelTray"
        anchors.horizontalCenter: parent.horizontalCenter
        y: root.verticalGap
        width: root.channelCount * root.channelWidth + (root.channelCount - 1) * root.gap
        height: root.height - 2 * root.verticalGap
        state: root.state
        numberOfChannelsVisible: root.channelCount
        channelWidth: root.channelWidth
        channels: root.channels
        horizontalGap: root.gap
        verticalGap: root.verticalGap
        widthScalingFactor: root.widthScalingFactor
        heightScalingFactor: root.heightScalingFactor
        onRoutingPage: root.onRoutingPage
    }

    Connections {
        target: tray.listView
        function onMovementEnded() { root.rememberPosition() }
    }
}
