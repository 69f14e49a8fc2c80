import QtQuick
import ConnectionInterfaceSingleton 1.0
import GuiSettingsSingleton 1.0

// The Scenes page: the scene manager, the cue list editor (with a console), the global
// filter and the safes, chosen from the list on the left. Each is made the first time it
// is chosen, so opening the page pays only for the scene manager.
Item {
    id: page

    readonly property real widthScalingFactor: width / 2048
    readonly property real heightScalingFactor: height / 1416
    readonly property real cornerRadius: 10 * widthScalingFactor
    readonly property real horizontalGap: Math.round(10 * widthScalingFactor)
    readonly property real verticalGap: Math.round(10 * heightScalingFactor)

    readonly property bool offline: ConnectionInterface.connectionManager ? ConnectionInterface.connectionManager.offlineMode
                                                                         : true
    readonly property var tabs: offline
        ? [{ buttonText: "Scene Manager", id: 0 }, { buttonText: "Global Filter", id: 2 }, { buttonText: "Safes", id: 3 }]
        : [{ buttonText: "Scene Manager", id: 0 }, { buttonText: "Cue List Editor", id: 1 },
           { buttonText: "Global Filter", id: 2 }, { buttonText: "Safes", id: 3 }]
    readonly property int selectedId: tabList.currentIndex >= 0 && tabList.currentIndex < tabs.length
                                      ? tabs[tabList.currentIndex].id : 0

    SelectionList {
        id: tabList
        objectName: "scenesTabList"
        x: page.horizontalGap
        y: page.verticalGap
        width: 200 * page.widthScalingFactor
        height: 850 * page.heightScalingFactor
        itemWidth: width
        itemHeight: 70 * page.heightScalingFactor
        radius: page.cornerRadius
        model: page.tabs
        currentIndex: 0
        onPressed: {}
    }

    Item {
        id: content
        anchors.left: tabList.right
        anchors.leftMargin: page.horizontalGap
        anchors.right: parent.right
        anchors.rightMargin: page.horizontalGap
        anchors.top: parent.top
        anchors.topMargin: page.verticalGap
        anchors.bottom: parent.bottom
        anchors.bottomMargin: page.verticalGap

        PageSlot {
            anchors.fill: parent
            visible: page.selectedId === 0
            sourceComponent: SceneSetup {
                objectName: "sceneSetup"
                widthScalingFactor: page.widthScalingFactor
                heightScalingFactor: page.heightScalingFactor
                cornerRadius: page.cornerRadius
                horizontalGap: page.horizontalGap
                verticalGap: page.verticalGap
                buttonWidth: 220 * page.widthScalingFactor
                buttonHeight: 100 * page.heightScalingFactor
            }
        }

        PageSlot {
            anchors.fill: parent
            visible: page.selectedId === 1
            sourceComponent: SceneCueListSetup {
                objectName: "cueListSetup"
                widthScalingFactor: page.widthScalingFactor
                heightScalingFactor: page.heightScalingFactor
                cornerRadius: page.cornerRadius
                horizontalGap: page.horizontalGap
                verticalGap: page.verticalGap
            }
        }

        PageSlot {
            anchors.fill: parent
            visible: page.selectedId === 2
            sourceComponent: GlobalFilterSetup {
                objectName: "globalFilterSetup"
                widthScalingFactor: page.widthScalingFactor
                heightScalingFactor: page.heightScalingFactor
                cornerRadius: page.cornerRadius
                horizontalGap: page.horizontalGap
                verticalGap: page.verticalGap
            }
        }

        PageSlot {
            anchors.fill: parent
            visible: page.selectedId === 3
            sourceComponent: SceneSafeSetup {
                objectName: "sceneSafeSetup"
                widthScalingFactor: page.widthScalingFactor
                heightScalingFactor: page.heightScalingFactor
                cornerRadius: page.cornerRadius
                horizontalGap: page.horizontalGap
                verticalGap: page.verticalGap
            }
        }
    }
}
