import QtQuick
import ConnectionInterfaceSingleton 1.0
import GuiSettingsSingleton 1.0

// The libraries of what is selected: for the selected channel and processing tab (or the
// IO patch page) one or two library lists, with a tab row to choose between them where
// the channel has both (its whole channel, and the block of the tab).
Item {
    id: root
    objectName: "libraryPopup"

    property var libraryManager: ConnectionInterface.libraryManager ?? null
    readonly property var helper: libraryManager ? libraryManager.qmlHelper : null
    readonly property var menu: ConnectionInterface.menu ?? null
    property var selectedChannel: ConnectionInterface.channelManager && ConnectionInterface.channelManager.selected
                                  ? ConnectionInterface.channelManager.selected.channel : null
    property int selectedPage: menu ? menu.selectedPage : 0
    property bool ioPatchEn: ConnectionInterface.ioPatchManager ? ConnectionInterface.ioPatchManager.hasLib === true
                                                                : false
    property int procTypeId: {
        if (!menu || !menu.processingTypeList)
            return -1
        const tab = menu.processingTypeList.get(menu.selectedProcessingIndex)
        return tab ? tab.typeId : -1
    }
    property real boxWidthFraction: 0.6
    property real boxHeightFraction: 0.8
    property real cornerRadius: 10 * GuiSettings.widthScalingFactor
    readonly property bool isUser: helper ? helper.lastSelectedLibIsUser === true : false
    readonly property var tabMenu: helper ? helper.tabModel(selectedPage, procTypeId, selectedChannel, false) : null
    readonly property alias tabs: tabs
    readonly property alias channelList: channelList
    readonly property alias blockList: blockList

    // The category of the block list in use: its current row, else the first.
    readonly property var typeMenu: helper ? helper.typeModelForProcessingTypeAndChannel(procTypeId, selectedPage,
                                                                                         selectedChannel, false, isUser)
                                           : null
    readonly property int categoryRow: typeMenu && typeMenu.currentIndex >= 0 ? typeMenu.currentIndex : 0
    readonly property var category: typeMenu && typeMenu.items && categoryRow < typeMenu.items.count
                                    ? typeMenu.items.get(categoryRow) : null

    signal closed()
    onClosed: closePopup()

    function closePopup() {
        if (parent && typeof parent.closePopup === "function")
            parent.closePopup()
    }

    anchors.fill: parent

    ShowRecallObserver {
        onRecallStart: root.closed()
    }

    Rectangle {
        anchors.fill: parent
        color: "black"
        opacity: 0.25
        MouseArea {
            anchors.fill: parent
            onReleased: root.closed()
        }
    }

    Rectangle {
        id: box
        objectName: "libraryBox"
        readonly property real rowHeight: Math.round(70 * GuiSettings.heightScalingFactor)
        readonly property real gap: Math.round(10 * GuiSettings.widthScalingFactor)
        anchors.centerIn: parent
        width: root.boxWidthFraction * parent.width
        height: root.boxHeightFraction * parent.height
        radius: root.cornerRadius
        border.color: "white"
        border.width: 1
        gradient: theme.backgroundGradient

        // Presses on the box stay on it.
        MouseArea {
            anchors.fill: parent
        }

        HorizontalSelectionList {
            id: tabs
            objectName: "libraryTabs"
            anchors.top: parent.top
            anchors.topMargin: box.gap
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.tabMenu !== null
            model: root.tabMenu ? root.tabMenu.items : null
            width: itemWidth * Math.max(1, count)
            height: box.rowHeight
            itemWidth: Math.round(300 * GuiSettings.widthScalingFactor)
            itemHeight: box.rowHeight
            radius: root.cornerRadius
            currentIndex: 1
        }

        Item {
            id: lists
            anchors.fill: parent
            anchors.margins: box.gap
            anchors.topMargin: 2 * box.gap + box.rowHeight
            anchors.bottomMargin: box.gap + box.rowHeight

            LibraryList {
                id: channelList
                objectName: "channelLibraryList"
                anchors.fill: parent
                visible: tabs.visible && tabs.currentIndex === 0
                libraryManager: root.libraryManager
                selectedChannel: root.selectedChannel
                menuModel: root.helper ? root.helper.modelForProcessingTypePageAndChannel(
                                             root.procTypeId, root.selectedPage, root.selectedChannel, root.ioPatchEn,
                                             true, root.isUser) : null
                filterType: root.helper ? root.helper.filterTypeForTypePageAndChannel(
                                              root.procTypeId, root.selectedPage, root.selectedChannel, root.ioPatchEn,
                                              true) : 0
                libTypeId: root.helper ? root.helper.libraryTypeFromProcessingType(
                                             root.procTypeId, root.selectedPage, root.selectedChannel, root.ioPatchEn,
                                             true) : 0
                buttonHeight: box.rowHeight
                cornerRadius: root.cornerRadius
                gap: box.gap
                onClosed: root.closed()
            }

            LibraryList {
                id: blockList
                objectName: "blockLibraryList"
                anchors.fill: parent
                visible: !tabs.visible || tabs.currentIndex === 1
                libraryManager: root.libraryManager
                selectedChannel: root.selectedChannel
                libTypeMenuModel: root.typeMenu
                menuModel: root.category && root.category.childObject ? root.category.childObject
                           : root.helper ? root.helper.modelForProcessingTypePageAndChannel(
                                               root.procTypeId, root.selectedPage, root.selectedChannel,
                                               root.ioPatchEn, false, root.isUser)
                                         : null
                filterType: root.helper ? root.helper.filterTypeForTypePageAndChannel(
                                              root.procTypeId, root.selectedPage, root.selectedChannel, root.ioPatchEn,
                                              false) : 0
                libTypeId: root.helper ? root.helper.libraryTypeFromProcessingType(
                                             root.procTypeId, root.selectedPage, root.selectedChannel, root.ioPatchEn,
                                             false) : 0
                libSubTypeId: root.category ? root.category.type : 0
                buttonHeight: box.rowHeight
                cornerRadius: root.cornerRadius
                gap: box.gap
                onClosed: root.closed()
            }
        }
    }
}
