import QtQuick
import OvQml 1.0
import ConnectionInterfaceSingleton 1.0

// The preamp page of the selected channel, panels side by side: the socket preamp with
// the meters, trim and polarity; the stereo image of a stereo input; the delay; and the
// valve stage while the channel's preamp model is the valve model. A channel without a
// preamp (the FX strips) shows none of them.
Item {
    id: root

    property real heightScalingFactor: 1
    property real widthScalingFactor: 1

    readonly property QtObject selection: ConnectionInterface.channelManager ? ConnectionInterface.channelManager.selected
                                                                            : null
    readonly property var channel: selection ? selection.channel : null
    readonly property var drivers: selection ? selection.channelDrivers : null
    readonly property var preamp: drivers ? drivers.preampDriverHolder : null
    readonly property var preampModel: drivers ? drivers.preampModelDriverHolder : null
    readonly property bool hasPreamp: !!channel && channel.isAudioChannel && channel.hasPreamp
    readonly property bool stereoInput: hasPreamp && channel.uiChannelType === Channel.INPUT && channel.isStereo
    readonly property bool valveShown: hasPreamp && channel.canPreampModel && !!preampModel
                                       && preampModel.showValvetoneValve
    readonly property real gap: Math.round(10 * widthScalingFactor)
    // The panels' shares of the width.
    readonly property real shares: 3 + (stereoInput ? 1.2 : 0) + 1.2 + (valveShown ? 2.6 : 0)
    readonly property int panelCount: 2 + (stereoInput ? 1 : 0) + (valveShown ? 1 : 0)
    readonly property real unit: (width - (panelCount + 1) * gap) / shares

    Row {
        objectName: "preampPanels"
        visible: root.hasPreamp
        x: root.gap
        y: root.gap
        height: root.height - 2 * root.gap
        spacing: root.gap

        PreampSocketPanel {
            objectName: "socketPreampPanel"
            width: 3 * root.unit
            height: parent.height
            holder: root.preamp
            channel: root.channel
            heightScalingFactor: root.heightScalingFactor
            widthScalingFactor: root.widthScalingFactor
        }
        // Made the first time a stereo input is selected.
        MadeWhenShown {
            objectName: "stereoImagePanel"
            anchors.fill: undefined
            visible: root.stereoInput
            width: 1.2 * root.unit
            height: parent.height
            source: "qrc:/PreampStereoImagePanel.qml"
            onLoaded: {
                item.holder = Qt.binding(() => root.preamp)
                item.heightScalingFactor = Qt.binding(() => root.heightScalingFactor)
                item.widthScalingFactor = Qt.binding(() => root.widthScalingFactor)
            }
        }
        PreampDelayPanel {
            objectName: "delayPanel"
            width: 1.2 * root.unit
            height: parent.height
            holder: root.preamp
            channel: root.channel
            heightScalingFactor: root.heightScalingFactor
            widthScalingFactor: root.widthScalingFactor
        }
        // Made, with its type and the shapes module it draws with, the first time the
        // valve model is chosen.
        MadeWhenShown {
            objectName: "valvePanelSlot"
            anchors.fill: undefined
            visible: root.valveShown
            width: 2.6 * root.unit
            height: parent.height
            source: "qrc:/ValvetoneValvePreamp.qml"
            onLoaded: {
                item.objectName = "valvePanel"
                item.holder = Qt.binding(() => root.preampModel)
                item.channel = Qt.binding(() => root.channel)
                item.heightScalingFactor = Qt.binding(() => root.heightScalingFactor)
                item.widthScalingFactor = Qt.binding(() => root.widthScalingFactor)
                item.cornerRadius = Qt.binding(() => Math.round(10 * root.widthScalingFactor))
                item.horizontalGap = Qt.binding(() => root.gap)
                item.verticalGap = Qt.binding(() => root.gap)
                item.buttonHeight = Qt.binding(() => Math.round(70 * root.heightScalingFactor))
            }
        }
    }
}
