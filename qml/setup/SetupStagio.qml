import QtQuick
import GuiSettingsSingleton 1.0
import ConnectionInterfaceSingleton 1.0
import PersistentLocalSettingsSingleton 1.0

// The Stagio tab of the Setup page: the program's own preferences, each control bound
// straight to its setting object (every change is stored at once), in three columns of
// panels: Banks, Channels, and Offline above Misc. The offline console model is chosen
// in the Offline panel while offline.
Item {
    id: root
    objectName: "setupStagio"

    // Set by the Setup page.
    property real heightScalingFactor: 1.0
    property real widthScalingFactor: 1.0
    property real cornerRadius: 10
    property int horizontalGap: 10
    property int verticalGap: 10
    property int buttonHeight: 70
    property int buttonWidth: 200

    // What the page binds to; null while it does not exist.
    property var settings: PersistentLocalSettings ?? null
    property var connectionManager: ConnectionInterface.connectionManager ?? null
    property var editorSettings: ConnectionInterface.menu?.editorSettings ?? null
    readonly property bool offline: connectionManager ? connectionManager.offlineMode === true : false
    property bool desktopMode: GuiSettings.desktopMode === true
    readonly property string versionText: (ConnectionInterface.versionString ?? "") + "."
                                          + (ConnectionInterface.revisionNumber ?? "")

    readonly property real controlSpacing: 5 * verticalGap
    readonly property alias channelCount: channelCount
    readonly property alias modelBox: modelBox

    Rectangle {
        id: panel
        objectName: "setupStagioPanel"
        anchors.fill: parent
        anchors.leftMargin: root.horizontalGap
        anchors.rightMargin: root.horizontalGap
        anchors.bottomMargin: root.verticalGap
        color: GuiSettings.panelColor
        border.color: "black"
        border.width: 1
        radius: root.cornerRadius

        // The band of the tab row the other Setup tabs have; its one entry is not shown.
        HorizontalSelectionList {
            id: tabBand
            anchors.top: parent.top
            anchors.topMargin: root.verticalGap
            anchors.horizontalCenter: parent.horizontalCenter
            height: root.buttonHeight
            itemWidth: root.buttonWidth
            itemHeight: root.buttonHeight
            model: [{ buttonText: "Banks" }]
            visible: false
        }

        // Three columns of equal width, a gap apart; the controls are anchored rather than
        // placed by positioners, so they stand where they belong from the first frame.
        Item {
            id: columns
            readonly property real spacing: root.horizontalGap
            readonly property real columnWidth: (width - 2 * spacing) / 3
            anchors.fill: parent
            anchors.topMargin: tabBand.y + tabBand.height + root.verticalGap
            anchors.leftMargin: root.horizontalGap
            anchors.rightMargin: root.horizontalGap
            anchors.bottomMargin: root.verticalGap

            TitledPanel {
                id: banks
                objectName: "banksPanel"
                width: columns.columnWidth
                height: columns.height
                radius: root.cornerRadius
                title: "Banks"

                Column {
                    anchors.top: parent.top
                    anchors.topMargin: banks.titleHeight + root.controlSpacing
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: root.controlSpacing

                    StagioSwitch {
                        objectName: "lockBankScrollingSwitch"
                        width: banks.width
                        title: "Lock Bank Scrolling"
                        setting: root.settings ? root.settings.lockBankScrolling : null
                        page: root
                    }

                    StagioChannelCountButton {
                        id: channelCount
                        objectName: "channelCount"
                        width: banks.width
                        setting: root.settings ? root.settings.numberOfChannelsInTray : null
                        widthScalingFactor: root.widthScalingFactor
                        heightScalingFactor: root.heightScalingFactor
                        cornerRadius: root.cornerRadius
                        horizontalGap: root.horizontalGap
                        verticalGap: root.verticalGap
                    }

                    StagioSwitch {
                        objectName: "followDeskLayersSwitch"
                        width: banks.width
                        title: "Use TZ Layers"
                        setting: root.settings ? root.settings.followDeskLayers : null
                        page: root
                    }
                }

                Text {
                    objectName: "versionText"
                    anchors.left: parent.left
                    anchors.bottom: parent.bottom
                    anchors.margins: root.horizontalGap
                    text: root.versionText
                    color: "white"
                    font.family: GuiSettings.fontSettings.normalFamily
                    font.pixelSize: GuiSettings.fontSettings.normalPixelSize
                }
            }

            TitledPanel {
                id: channels
                objectName: "channelsPanel"
                x: columns.columnWidth + columns.spacing
                width: columns.columnWidth
                height: columns.height
                radius: root.cornerRadius
                title: "Channels"

                Column {
                    anchors.top: parent.top
                    anchors.topMargin: channels.titleHeight + root.controlSpacing
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: root.controlSpacing

                    Repeater {
                        model: [
                            { name: "followSelectMixSwitch", title: "Follow TZ Mix Select", key: "followSelectMix" },
                            { name: "followSelectChannelSwitch", title: "Follow TZ Channel Select",
                              key: "followSelectChannel" },
                            { name: "displayMixNameSwitch", title: "Display Mix Names", key: "displayMixName" }
                        ]
                        delegate: StagioSwitch {
                            required property var modelData
                            objectName: modelData.name
                            width: channels.width
                            title: modelData.title
                            setting: root.settings ? root.settings[modelData.key] : null
                            page: root
                        }
                    }
                }
            }

            Item {
                id: thirdColumn
                x: 2 * (columns.columnWidth + columns.spacing)
                width: columns.columnWidth
                height: columns.height

                TitledPanel {
                    id: offlinePanel
                    objectName: "offlinePanel"
                    width: parent.width
                    height: 0.6 * thirdColumn.height
                    radius: root.cornerRadius
                    title: "Offline"

                    StagioSwitch {
                        id: meteringSwitch
                        objectName: "offlineMeteringSwitch"
                        anchors.top: parent.top
                        anchors.topMargin: offlinePanel.titleHeight + root.verticalGap
                        width: offlinePanel.width
                        title: "Show Demo Metering"
                        setting: root.settings ? root.settings.offlineMetering : null
                        page: root
                    }

                    StagioModelBox {
                        id: modelBox
                        objectName: "modelBox"
                        visible: root.offline
                        anchors.top: meteringSwitch.bottom
                        anchors.topMargin: root.verticalGap
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: offlinePanel.width - 2 * root.horizontalGap
                        height: Math.min(0.7 * thirdColumn.height,
                                         offlinePanel.height - y - root.verticalGap)
                        editorSettings: root.editorSettings
                        cornerRadius: root.cornerRadius
                        horizontalGap: root.horizontalGap
                        verticalGap: root.verticalGap
                        buttonHeight: root.buttonHeight
                        buttonWidth: root.buttonWidth
                    }
                }

                TitledPanel {
                    id: miscPanel
                    objectName: "miscPanel"
                    y: offlinePanel.height + root.verticalGap
                    width: parent.width
                    height: 0.4 * thirdColumn.height - root.verticalGap
                    radius: root.cornerRadius
                    title: "Misc"

                    Column {
                        anchors.top: parent.top
                        anchors.topMargin: miscPanel.titleHeight + root.verticalGap
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: root.verticalGap

                        StagioSwitch {
                            objectName: "doubleClickMenuSwitch"
                            visible: root.desktopMode
                            width: miscPanel.width
                            title: "Copy, Paste and Reset menu"
                            onText: "Double Tap"
                            offText: "Right Click"
                            setting: root.settings ? root.settings.doubleClickMenu : null
                            page: root
                        }

                        StagioSwitch {
                            objectName: "ioPatchButtonSwitch"
                            width: miscPanel.width
                            title: "IO Patch Safe Button"
                            setting: root.settings ? root.settings.ioPatchButton : null
                            page: root
                        }
                    }
                }
            }
        }
    }
}
