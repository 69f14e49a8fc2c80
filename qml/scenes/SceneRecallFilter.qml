import QtQuick
import ConnectionInterfaceSingleton 1.0
import GuiSettingsSingleton 1.0

// The recall filter of one scene, as a popup over the scenes page: the filter grid on
// the scene's own drivers. A release outside the panel closes it; the page then
// commits the edits.
Item {
    id: popup

    property string sceneName: ""
    property real heightScalingFactor: 1.0
    property real widthScalingFactor: 1.0
    property real cornerRadius: 10
    property real horizontalGap: 10
    property real verticalGap: 10
    property var drivers: ConnectionInterface.sceneFilterManager ? ConnectionInterface.sceneFilterManager.sceneFilterDrivers
                                                                          : null
    readonly property bool ready: drivers ? drivers.sceneFilterReady : false

    signal closed()

    anchors.fill: parent
    // Escape leaves as a release outside the panel does: the page commits and closes.
    Keys.onEscapePressed: popup.closed()

    MouseArea {
        anchors.fill: parent
        onReleased: popup.closed()
    }

    Rectangle {
        id: panel
        objectName: "panel"
        width: 0.9 * parent.width
        height: 0.9 * parent.height
        anchors.centerIn: parent
        radius: popup.cornerRadius
        gradient: typeof theme !== "undefined" && theme ? theme.backgroundGradient : null
        border.color: "black"
        border.width: 2

        // Clicks on the panel stay in it.
        MouseArea {
            anchors.fill: parent
        }

        Text {
            id: title
            objectName: "sceneName"
            anchors.top: parent.top
            anchors.topMargin: popup.verticalGap
            anchors.horizontalCenter: parent.horizontalCenter
            text: popup.sceneName
            color: "white"
            font.family: GuiSettings.fontSettings.normalFamily
            font.pixelSize: GuiSettings.fontSettings.largePixelSize
        }

        GlobalFilterSetup {
            id: filter
            objectName: "filterSetup"
            anchors.top: title.bottom
            anchors.topMargin: popup.verticalGap
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: popup.horizontalGap
            heightScalingFactor: popup.heightScalingFactor
            widthScalingFactor: popup.widthScalingFactor
            cornerRadius: popup.cornerRadius
            horizontalGap: popup.horizontalGap
            verticalGap: popup.verticalGap
            sceneFilterMode: true
            drivers: popup.drivers
            // The tab opened last time, kept while the session lasts.
            Component.onCompleted: filterTypeMenu.selectedIndex = DataCache.selectedSceneFilterTab
            onTabSelected: (tabIndex) => { DataCache.selectedSceneFilterTab = tabIndex }
        }

        // Until the console has sent this scene's filter.
        Rectangle {
            objectName: "syncingOverlay"
            anchors.fill: parent
            radius: panel.radius
            visible: !popup.ready
            color: Qt.rgba(1, 1, 1, 0.5)

            MouseArea {
                anchors.fill: parent
                hoverEnabled: true
            }

            Text {
                anchors.centerIn: parent
                text: "Syncing, please wait"
                color: "black"
                font.family: GuiSettings.fontSettings.normalFamily
                font.pixelSize: GuiSettings.fontSettings.largePixelSize
            }
        }
    }
}
