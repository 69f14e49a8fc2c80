import QtQuick
import OvQml 1.0
import ConnectionInterfaceSingleton 1.0
import GuiSettingsSingleton 1.0

// The mute key of a strip. A mute asserted through a DCA or a mute group flashes it:
// with the long phase while the channel's own mute is on too, else with the short one.
LatchingButton {
    id: root

    fontFamily: GuiSettings.fontSettings.normalFamily

    property var channel: null

    // The channel manager with the assert bit fields, and the blink rhythm.
    property var manager: ConnectionInterface.channelManager
    property var flashTimer: ConnectionInterface.indicators ? ConnectionInterface.indicators.globalFlashTimer : null
    readonly property bool isMidi: channel !== null && channel.uiChannelType === Channel.MIDI
    readonly property bool ownMute: channel && channel.muteDriver ? !!channel.muteDriver.value : false
    readonly property bool dcaAsserted: channel !== null && channel.isAudioChannel && !!channel.dcaBfAssignDriver
                                        && !!manager && !!manager.dcaGroupAssertBitField
                                        && (channel.dcaBfAssignDriver.value & manager.dcaGroupAssertBitField.bf) !== 0
    readonly property bool groupAsserted: channel !== null && channel.isAudioChannel && !!channel.muteGroupBfAssignDriver
                                          && !!manager && !!manager.muteGroupAssertBitField
                                          && (channel.muteGroupBfAssignDriver.value & manager.muteGroupAssertBitField.bf) !== 0
    readonly property bool asserted: dcaAsserted || groupAsserted
    readonly property bool lit: isMidi ? (channel.muteLedDriver ? !!channel.muteLedDriver.value : false)
                                       : ownMute || asserted
    readonly property bool mask: !asserted ? true
                                 : ownMute ? (flashTimer ? flashTimer.longFlashOn : true)
                                           : (flashTimer ? flashTimer.shortFlashOn : true)

    objectName: "muteButton"
    text: "Mute"
    driver: channel ? channel.muteDriver : null
    latchingColor: Qt.rgba(0.8, 0, 0, 1)
    enableExternalControl: true
    externalValue: lit && mask
}
