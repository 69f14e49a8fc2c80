import QtQuick
import ConnectionInterfaceSingleton 1.0
import PersistentLocalSettingsSingleton 1.0

// A horizontally scrolling row of channel strips. Only the strips in view take the
// tray's state and height; the others keep their place at height 0. The row does not
// scroll while a fader is held or while bank scrolling is locked.
Item {
    id: root

    property int numberOfChannelsVisible: 8
    property real channelWidth: 100
    property var channels: null
    property real horizontalGap: 10
    property real verticalGap: 10
    property real cornerRadius: 10
    property real widthScalingFactor: 1
    property real heightScalingFactor: 1
    property int scrollTime: 50
    property bool onRoutingPage: false
    property int heldFaders: 0
    readonly property alias listView: list
    readonly property bool lockBankScrolling: PersistentLocalSettings && PersistentLocalSettings.lockBankScrolling
                                              ? PersistentLocalSettings.lockBankScrolling.value === true : false
    readonly property int leftmostVisibleItemIndex: Math.max(0, Math.round(
        (list.contentX - list.originX) / (channelWidth + horizontalGap)))

    signal actionDoubleClicked()

    states: [ State { name: "normal" }, State { name: "extended" }, State { name: "minimal" } ]

    function setLeftmostVisibleItemIndex(index) {
        list.positionViewAtIndex(Math.max(0, index), ListView.Beginning)
    }

    function scrollToGroup(index, groupSize) {
        let target = index * groupSize
        if (target + groupSize > list.count)
            target = Math.max(0, list.count - groupSize)
        if (target === leftmostVisibleItemIndex)
            return
        const step = channelWidth + horizontalGap
        const from = target < leftmostVisibleItemIndex ? target + 1 : target - 1
        scroll.from = list.originX + Math.max(0, from) * step
        scroll.to = list.originX + target * step
        scroll.restart()
    }

    NumberAnimation {
        id: scroll
        target: list
        property: "contentX"
        duration: root.scrollTime
    }

    Connections {
        target: ConnectionInterface.connectionManager
        function onCleanupSignal() { root.setLeftmostVisibleItemIndex(0) }
    }

    ListView {
        id: list
        objectName: "channelTrayList"
        anchors.fill: parent
        orientation: ListView.Horizontal
        snapMode: ListView.SnapToItem
        clip: true
        spacing: root.horizontalGap
        cacheBuffer: (root.channelWidth + root.horizontalGap) * 48
        interactive: root.heldFaders === 0 && !root.lockBankScrolling
        boundsBehavior: Flickable.StopAtBounds
        model: root.channels

        delegate: ChannelItem {
            required property var model
            required property int index
            readonly property bool inView: index >= root.leftmostVisibleItemIndex
                                           && index < root.leftmostVisibleItemIndex + root.numberOfChannelsVisible + 0.5
            // The strips in view and one either side, which a scroll shows first; the
            // others in the list's cache make their controls when they come this near.
            readonly property bool nearView: index >= root.leftmostVisibleItemIndex - 1
                                             && index < root.leftmostVisibleItemIndex + root.numberOfChannelsVisible + 1
            property bool wasNear: false
            onNearViewChanged: if (nearView) wasNear = true
            Component.onCompleted: if (nearView) wasNear = true
            controlsMade: wasNear || nearView
            channel: model.qtObject
            width: root.channelWidth
            height: inView ? list.height : 0
            state: inView ? root.state : "normal"
            flickableContainer: list
            verticalGap: root.verticalGap
            horizontalGap: root.horizontalGap
            widthScalingFactor: root.widthScalingFactor
            heightScalingFactor: root.heightScalingFactor
            traySize: root.numberOfChannelsVisible
            onRoutingPage: root.onRoutingPage
            disableSwipesOnFaderMeter: !root.lockBankScrolling
            onFaderHeldChanged: root.heldFaders += faderHeld ? 1 : -1
            Component.onDestruction: if (faderHeld) root.heldFaders -= 1
            onActionDoubleClicked: root.actionDoubleClicked()
        }
    }
}
