import QtQuick
import GuiSettingsSingleton 1.0

// The Audio tab of the Setup page: a panel with a row of three tabs at its top and, below
// them, the selected tab's page. Only the selected page exists: it is made when its tab
// is chosen and destroyed when another one is.
Item {
    id: root
    objectName: "setupAudio"

    // Set by the Setup page.
    property real heightScalingFactor: height / 1416
    property real widthScalingFactor: width / 2048
    property real cornerRadius: 10 * widthScalingFactor
    property int horizontalGap: Math.round(10 * widthScalingFactor)
    property int verticalGap: Math.round(10 * heightScalingFactor)
    property int buttonHeight: Math.round(70 * heightScalingFactor)
    property int buttonWidth: Math.round(200 * widthScalingFactor)

    readonly property var tabs: [{ buttonText: "PAFL" }, { buttonText: "SigGen" }, { buttonText: "Digital I/O" }]
    // The page of each tab.
    property var tabPages: [paflPage, sigGenPage, digitalIOPage]
    readonly property alias tabList: tabList
    readonly property alias content: content
    property alias currentIndex: tabList.currentIndex

    Component { id: paflPage; PagePlaceholder { pageName: "PaflSetup" } }
    Component { id: sigGenPage; PagePlaceholder { pageName: "SigGen" } }
    Component { id: digitalIOPage; PagePlaceholder { pageName: "USBSetup" } }

    Rectangle {
        id: panel
        objectName: "setupAudioPanel"
        anchors.fill: parent
        anchors.leftMargin: root.horizontalGap
        anchors.rightMargin: root.horizontalGap
        anchors.bottomMargin: root.verticalGap
        color: GuiSettings.panelColor
        border.color: "black"
        border.width: 1
        radius: root.cornerRadius

        HorizontalSelectionList {
            id: tabList
            objectName: "setupAudioTabs"
            anchors.top: parent.top
            anchors.topMargin: root.verticalGap
            anchors.horizontalCenter: parent.horizontalCenter
            width: itemWidth * root.tabs.length
            height: root.buttonHeight
            itemWidth: root.buttonWidth
            itemHeight: root.buttonHeight
            model: root.tabs
            font: GuiSettings.fontSettings.normalFamily
            fontPixelSize: GuiSettings.fontSettings.largePixelSize
            radius: root.cornerRadius
            currentIndex: 0
            gradient: Gradient {
                GradientStop { position: 0.0; color: Qt.rgba(1, 1, 1, 0.25) }
                GradientStop { position: 1.0; color: Qt.rgba(1, 1, 1, 0.01) }
            }
        }

        SubPageSlot {
            id: content
            objectName: "setupAudioContent"
            anchors.fill: parent
            anchors.topMargin: tabList.y + tabList.height + root.verticalGap
            anchors.leftMargin: root.horizontalGap
            anchors.rightMargin: root.horizontalGap
            anchors.bottomMargin: root.verticalGap
            host: root
            sourceComponent: tabList.currentIndex >= 0 && tabList.currentIndex < root.tabPages.length
                             ? root.tabPages[tabList.currentIndex] : null
        }
    }
}
