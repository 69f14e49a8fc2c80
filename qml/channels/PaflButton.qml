import QtQuick
import OvQml 1.0
import ConnectionInterfaceSingleton 1.0
import GuiSettingsSingleton 1.0

// The PAFL key of an audio, DCA or MIDI strip, lit from the console's PAFL LEDs.
LatchingButton {
    id: root

    fontFamily: GuiSettings.fontSettings.normalFamily

    property var channel: null

    readonly property var ledDriver: ConnectionInterface.indicators ? ConnectionInterface.indicators.paflSoftKeyLedDriver : null
    readonly property int type: channel ? channel.uiChannelType : Channel.UNUSED
    readonly property var proxies: !ledDriver ? null : type === Channel.DCA ? ledDriver.dcaPaflProxies : ledDriver.paflProxies
    readonly property var proxy: proxies && channel && channel.channelIndex >= 0 && channel.channelIndex < proxies.count
                                 ? proxies.get(channel.channelIndex) : null
    readonly property bool lit: type === Channel.MIDI ? (channel.paflLedDriver ? !!channel.paflLedDriver.value : false)
                                                      : proxy ? !!proxy.value : false

    objectName: "paflButton"
    text: "PAFL"
    driver: channel ? channel.paflDriver : null
    latchingColor: Qt.rgba(0.8, 0.8, 0, 1)
    latchingTextColor: "black"
    latchingBorderColor: "black"
    enableExternalControl: true
    externalValue: lit
}
