import QtQuick
import OvQml 1.0
import ConnectionInterfaceSingleton 1.0
import GuiSettingsSingleton 1.0

// The safes page: whole channels that no scene recall touches, a "Safe" button per
// channel on its safe driver, in tabs for inputs, FX and mixes.
Item {
    id: setup

    property real heightScalingFactor: 1.0
    property real widthScalingFactor: 1.0
    property real cornerRadius: 10
    property real horizontalGap: 10
    property real verticalGap: 10
    property real buttonWidth: 120 * widthScalingFactor
    property real buttonHeight: 90 * heightScalingFactor
    property real titleBarHeight: 64 * heightScalingFactor
    property alias filterTypeMenu: tabBar

    readonly property var channels: ConnectionInterface.channelManager
    readonly property real cellMargin: 6 * heightScalingFactor

    signal tabSelected(int tabIndex)

    PermissionGate {
        id: permission
        requiredPermission: QtUserPermissionManager.USER_PERMISSION_SCENE_SAFES
    }

    Connections {
        target: ConnectionInterface.connectionManager
        function onCleanupSignal() { tabBar.selectedIndex = 0 }
    }

    FilterTabBar {
        id: tabBar
        objectName: "safeTypeMenu"
        width: parent.width
        height: 70 * setup.heightScalingFactor
        radius: setup.cornerRadius
        widthScalingFactor: setup.widthScalingFactor
        tabs: ["Inputs", "FX", "Mix"]
        selectedTextColor: typeof theme !== "undefined" && theme ? theme.sceneSafeLatchedText : "#333333"
        unselectedTextColor: typeof theme !== "undefined" && theme ? theme.sceneSafeUnlatchedText : "white"
        onTabReleased: (tabIndex) => setup.tabSelected(tabIndex)
    }

    Item {
        id: content
        objectName: "content"
        anchors.top: tabBar.bottom
        anchors.topMargin: setup.verticalGap
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        SceneSafeGrid {
            objectName: "inputsTab"
            visible: tabBar.selectedIndex === 0
            anchors.fill: parent
            columns: 8
            rows: 6
            firstList: setup.channels ? setup.channels.configuredInputChannels : null
            cellMargin: setup.cellMargin
            heightScalingFactor: setup.heightScalingFactor
            buttonWidth: setup.buttonWidth
            buttonHeight: setup.buttonHeight
        }

        Item {
            objectName: "fxTab"
            visible: tabBar.selectedIndex === 1
            anchors.fill: parent

            TitledPanel {
                id: returns
                objectName: "Returns"
                title: "Returns"
                width: parent.width
                height: 0.66 * parent.height
                titleHeight: 64 * setup.heightScalingFactor
                titleBackgroundColor: typeof theme !== "undefined" && theme ? theme.sceneSafeHeadingColor : "black"

                SceneSafeGrid {
                    anchors.fill: parent
                    anchors.topMargin: returns.titleHeight
                    columns: 4
                    rows: 2
                    firstList: setup.channels ? setup.channels.fxReturns : null
                    cellMargin: setup.cellMargin
                    heightScalingFactor: setup.heightScalingFactor
                    buttonWidth: setup.buttonWidth
                    buttonHeight: setup.buttonHeight
                }
            }

            TitledPanel {
                id: sends
                objectName: "Sends"
                title: "Sends"
                anchors.top: returns.bottom
                anchors.topMargin: 0.03 * parent.height
                width: parent.width
                height: 0.30 * parent.height
                titleHeight: 64 * setup.heightScalingFactor
                titleBackgroundColor: typeof theme !== "undefined" && theme ? theme.sceneSafeHeadingColor : "black"

                SceneSafeGrid {
                    anchors.fill: parent
                    anchors.topMargin: sends.titleHeight
                    columns: 4
                    rows: 1
                    firstList: setup.channels ? setup.channels.fxSends : null
                    cellMargin: setup.cellMargin
                    heightScalingFactor: setup.heightScalingFactor
                    buttonWidth: setup.buttonWidth
                    buttonHeight: setup.buttonHeight
                }
            }
        }

        Item {
            objectName: "mixTab"
            visible: tabBar.selectedIndex === 2
            anchors.fill: parent

            TitledPanel {
                id: mixes
                objectName: "Mix"
                title: "Mix"
                width: parent.width
                height: 0.66 * parent.height
                titleHeight: 64 * setup.heightScalingFactor
                titleBackgroundColor: typeof theme !== "undefined" && theme ? theme.sceneSafeHeadingColor : "black"

                SceneSafeGrid {
                    anchors.fill: parent
                    anchors.topMargin: mixes.titleHeight
                    columns: 6
                    rows: 2
                    firstList: setup.channels ? setup.channels.configuredGroupChannels : null
                    secondList: setup.channels ? setup.channels.configuredAuxChannels : null
                    cellMargin: setup.cellMargin
                    heightScalingFactor: setup.heightScalingFactor
                    buttonWidth: setup.buttonWidth
                    buttonHeight: setup.buttonHeight
                }
            }

            TitledPanel {
                id: main
                objectName: "Main"
                title: "Main"
                anchors.top: mixes.bottom
                anchors.topMargin: 0.03 * parent.height
                width: 0.2 * parent.width
                height: 0.30 * parent.height
                titleHeight: 64 * setup.heightScalingFactor
                titleBackgroundColor: typeof theme !== "undefined" && theme ? theme.sceneSafeHeadingColor : "black"

                SceneSafeCell {
                    objectName: "mainCell"
                    anchors.fill: parent
                    anchors.topMargin: main.titleHeight + setup.cellMargin
                    anchors.margins: setup.cellMargin
                    channel: setup.channels ? setup.channels.mainLRChannel : null
                    heightScalingFactor: setup.heightScalingFactor
                    buttonWidth: setup.buttonWidth
                    buttonHeight: setup.buttonHeight
                }
            }

            TitledPanel {
                id: matrices
                objectName: "Matrix"
                title: "Matrix"
                anchors.top: main.top
                anchors.right: parent.right
                width: 0.8 * parent.width - 2 * setup.horizontalGap
                height: main.height
                titleHeight: 64 * setup.heightScalingFactor
                titleBackgroundColor: typeof theme !== "undefined" && theme ? theme.sceneSafeHeadingColor : "black"

                SceneSafeGrid {
                    anchors.fill: parent
                    anchors.topMargin: matrices.titleHeight
                    columns: 6
                    rows: 1
                    firstList: setup.channels ? setup.channels.configuredMatrixChannels : null
                    cellMargin: setup.cellMargin
                    heightScalingFactor: setup.heightScalingFactor
                    buttonWidth: setup.buttonWidth
                    buttonHeight: setup.buttonHeight
                }
            }
        }

        MouseArea {
            objectName: "permissionBlocker"
            anchors.fill: parent
            visible: !permission.hasPermission
            enabled: !permission.hasPermission
            onReleased: {
                if (typeof mainPage !== "undefined" && mainPage)
                    mainPage.userPermissionBlocked(permission.noPermissionText)
            }
        }
    }
}
