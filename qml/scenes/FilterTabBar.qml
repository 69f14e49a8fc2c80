import QtQuick
import GuiSettingsSingleton 1.0

// The tab bar of the filter and safes pages: equal tabs across a rounded, white-edged
// strip; the selected tab is filled white. A release inside a tab selects it.
// `markedTabs` lights the dot left of a tab's text (the filter pages show which tabs
// block something); without dots the text stands alone.
Rectangle {
    id: bar

    property var tabs: []
    property int selectedIndex: 0
    property bool showDots: false
    property var markedTabs: []
    property real widthScalingFactor: 1.0
    property color selectedTextColor: "#333333"
    property color unselectedTextColor: "white"

    signal tabReleased(int tabIndex)

    border.color: "white"
    border.width: 1
    gradient: Gradient {
        GradientStop { position: 0.0; color: Qt.rgba(1, 1, 1, 0.25) }
        GradientStop { position: 1.0; color: Qt.rgba(1, 1, 1, 0.01) }
    }

    Item {
        anchors.fill: parent

        Repeater {
            model: bar.tabs

            Rectangle {
                id: tab
                objectName: "tab" + index
                readonly property bool selected: index === bar.selectedIndex
                width: bar.width / Math.max(1, bar.tabs.length)
                x: index * width
                height: bar.height
                radius: bar.radius
                color: selected ? "white" : "transparent"

                Text {
                    id: tabText
                    objectName: "tabText"
                    anchors.centerIn: parent
                    text: modelData
                    color: tab.selected ? bar.selectedTextColor : bar.unselectedTextColor
                    font.family: GuiSettings.fontSettings.normalFamily
                    font.pixelSize: GuiSettings.fontSettings.largePixelSize
                }

                Rectangle {
                    id: dot
                    objectName: "dot"
                    visible: bar.showDots
                    readonly property bool marked: bar.markedTabs[index] === true
                    width: 8 * bar.widthScalingFactor
                    height: width
                    radius: width / 2
                    anchors.right: tabText.left
                    anchors.rightMargin: 10 * bar.widthScalingFactor
                    anchors.verticalCenter: parent.verticalCenter
                    color: marked ? "red" : "transparent"
                    border.color: "black"
                    border.width: marked ? 0 : 1
                }

                MouseArea {
                    anchors.fill: parent
                    onReleased: (mouse) => {
                        if (!containsMouse)
                            return
                        bar.selectedIndex = index
                        bar.tabReleased(index)
                    }
                }
            }
        }
    }
}
