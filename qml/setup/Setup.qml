import QtQuick
import GuiSettingsSingleton 1.0
import ConnectionInterfaceSingleton 1.0

// The Setup page: a list of tabs on the left (the console's while online, the editor's
// while offline) and the selected tab's sub-page on the right. On the strip-assignment
// tab a second list below offers the strip types of the layer manager: the custom strip
// types online, the layer strip types offline. A connection cleanup returns both lists
// to their first entry.
Item {
    id: root
    objectName: "setupPage"

    // The hub's members the page follows; null while they do not exist.
    property var connectionManager: ConnectionInterface.connectionManager ?? null
    property var layerManager: ConnectionInterface.layerManager ?? null

    readonly property bool offline: connectionManager ? connectionManager.offlineMode === true : false

    // Design size 2048 x 1416; everything is scaled by the page's own factors.
    readonly property real widthScalingFactor: width / 2048
    readonly property real heightScalingFactor: height / 1416
    readonly property int panelHeight: Math.round(1416 * heightScalingFactor)
    readonly property real cornerRadius: 10 * widthScalingFactor
    readonly property int horizontalGap: Math.round(10 * widthScalingFactor)
    readonly property int verticalGap: Math.round(10 * heightScalingFactor)
    readonly property int buttonHeight: Math.round(70 * heightScalingFactor)
    readonly property int buttonWidth: Math.round(200 * widthScalingFactor)

    readonly property var liveTabs: [
        { buttonText: "Custom Strip" }, { buttonText: "Audio" }, { buttonText: "Mixer Config" },
        { buttonText: "Ganging" }, { buttonText: "Stagio" }
    ]
    readonly property var editorTabs: [
        { buttonText: "Strip Assign" }, { buttonText: "Audio" }, { buttonText: "Mixer Config" },
        { buttonText: "Ganging" }, { buttonText: "Stagio" }
    ]
    readonly property int stripAssignTab: 0

    readonly property alias tabList: tabList
    readonly property alias stripTypeList: stripTypeList
    readonly property alias subPages: subPages
    property alias currentIndex: tabList.currentIndex

    // The strip types of the strip-assignment tab.
    readonly property var stripTypeModel: layerManager
                                          ? (offline ? layerManager.layerStripTypeList : layerManager.customStripTypeList)
                                          : null

    Connections {
        target: root.connectionManager
        function onCleanupSignal() {
            tabList.currentIndex = 0
            stripTypeList.currentIndex = 0
        }
    }

    Item {
        id: leftPanel
        objectName: "setupLeftPanel"
        x: root.horizontalGap
        width: root.buttonWidth
        height: root.panelHeight

        SelectionList {
            id: tabList
            objectName: "setupTabList"
            width: parent.width
            height: itemHeight * root.liveTabs.length
            model: root.offline ? root.editorTabs : root.liveTabs
            font: GuiSettings.fontSettings.normalFamily
            fontPixelSize: GuiSettings.fontSettings.normalPixelSize
            itemHeight: root.buttonHeight
            radius: root.cornerRadius
            currentIndex: 0
        }

        SelectionList {
            id: stripTypeList
            objectName: "setupStripTypeList"

            // Level with the strip-assignment page's lower rectangle; below the tabs while
            // that page does not say where it is.
            readonly property var bottomRectangle: stripAssignSlot.item && stripAssignSlot.item.bottomRectangle
                                                   ? stripAssignSlot.item.bottomRectangle : null
            readonly property real wantedY: bottomRectangle ? bottomRectangle.y
                                                            : tabList.y + tabList.height + 2 * root.buttonHeight

            visible: tabList.currentIndex === root.stripAssignTab
            y: Math.max(tabList.y + tabList.height + root.verticalGap, wantedY)
            width: parent.width
            height: Math.max(0, Math.min(itemHeight * count, parent.height - y))
            model: root.stripTypeModel
            font: GuiSettings.fontSettings.normalFamily
            fontPixelSize: GuiSettings.fontSettings.normalPixelSize
            itemHeight: root.buttonHeight
            radius: root.cornerRadius
            currentIndex: 0
        }
    }

    Item {
        id: subPages
        objectName: "setupMainPanel"
        x: leftPanel.x + leftPanel.width + root.horizontalGap
        width: Math.max(0, root.width - x - root.horizontalGap)
        height: root.panelHeight

        SubPageSlot {
            id: stripAssignSlot
            objectName: "setupStripAssignSlot"
            anchors.fill: parent
            host: root
            visible: tabList.currentIndex === 0
            overrides: ({ currentLayerIndex: () => stripTypeList.currentIndex })
            sourceComponent: PagePlaceholder { pageName: "SetupStripAssignContent" }
        }

        SubPageSlot {
            objectName: "setupAudioSlot"
            anchors.fill: parent
            host: root
            visible: tabList.currentIndex === 1
            sourceComponent: SetupAudio {}
        }

        SubPageSlot {
            objectName: "setupMixerConfigSlot"
            anchors.fill: parent
            host: root
            visible: tabList.currentIndex === 2
            sourceComponent: PagePlaceholder { pageName: "SetupMixerConfig" }
        }

        SubPageSlot {
            objectName: "setupGangingSlot"
            anchors.fill: parent
            host: root
            visible: tabList.currentIndex === 3
            sourceComponent: PagePlaceholder { pageName: "SetupGanging" }
        }

        SubPageSlot {
            objectName: "setupStagioSlot"
            anchors.fill: parent
            host: root
            visible: tabList.currentIndex === 4
            sourceComponent: SetupStagio {}
        }
    }
}
