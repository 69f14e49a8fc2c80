import QtQuick
import GuiSettingsSingleton 1.0
import ConnectionInterfaceSingleton 1.0
import OvQml 1.0

// The developer page: a bar with the tabs "ImageViewer" and "Gui Tests" and "[X]", which
// hides the page; below it the selected tab's content. No title-bar button leads here.
Rectangle {
    id: root
    objectName: "devPage"

    property var menu: ConnectionInterface.menu ?? null
    // Hands images to the console's screen; the image viewer sends through it.
    property var devDriver: ConnectionInterface.devDriver ?? null
    property int currentTab: 0
    readonly property var tabNames: ["ImageViewer", "Gui Tests"]
    readonly property alias bar: bar
    readonly property alias content: content

    signal hideRequested()

    // Hidden through the navigation, so the page shows again when it is next selected;
    // without one, the page hides itself.
    function hidePage() {
        hideRequested()
        if (menu && menu.selectedPage === MenuManager.DevPage)
            menu.selectedPage = MenuManager.Processing
        else if (!menu)
            visible = false
    }

    color: "black"

    Rectangle {
        id: bar
        objectName: "devPageBar"
        width: parent.width
        height: 96 * GuiSettings.heightScalingFactor
        color: "#232323"

        Repeater {
            model: root.tabNames

            Rectangle {
                objectName: "devPageTab" + index
                x: index * width
                width: bar.width / 6
                height: bar.height
                color: root.currentTab === index ? "grey" : "#222222"

                Text {
                    anchors.centerIn: parent
                    text: modelData
                    color: "white"
                    font.family: GuiSettings.fontSettings.normalFamily
                    font.pixelSize: Math.max(1, GuiSettings.fontSettings.normalPixelSize)
                }

                MouseArea {
                    anchors.fill: parent
                    onReleased: (mouse) => {
                        if (containsMouse)
                            root.currentTab = index
                    }
                }
            }
        }

        Text {
            objectName: "devPageClose"
            anchors.right: parent.right
            anchors.rightMargin: height / 2
            height: parent.height
            verticalAlignment: Text.AlignVCenter
            text: "[X]"
            color: "white"
            font.family: GuiSettings.fontSettings.normalFamily
            font.pixelSize: Math.max(1, GuiSettings.fontSettings.largePixelSize)

            MouseArea {
                anchors.fill: parent
                onReleased: (mouse) => {
                    if (containsMouse)
                        root.hidePage()
                }
            }
        }
    }

    Loader {
        id: content
        objectName: "devPageContent"
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        active: root.currentTab === 0
        sourceComponent: DevPage_ImageViewer {
            devDriver: root.devDriver
        }
    }
}
