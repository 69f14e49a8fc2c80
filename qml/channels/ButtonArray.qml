import QtQuick
import ConnectionInterfaceSingleton 1.0

// The keys of an array strip, stacked at equal spacing: for a mute-group array one mute
// key per grouped channel; for a soft-key array one recall key per soft key, coloured
// and lit from the soft-key LEDs.
Item {
    id: root

    property var channel: null
    property bool softKeys: false
    property real spacing: 4
    property int fontPixelSize: 10

    readonly property var members: channel && channel.channels ? channel.channels : null
    readonly property int count: members ? members.count : 0
    readonly property var ledDriver: ConnectionInterface.indicators ? ConnectionInterface.indicators.paflSoftKeyLedDriver : null

    Repeater {
        model: root.members
        LatchingButton {
            required property var model
            required property int index
            readonly property var member: model.qtObject
            readonly property var colourProxy: root.softKeys && root.ledDriver && root.ledDriver.softKeyColorProxies
                                               && root.channel.startIndex + index < root.ledDriver.softKeyColorProxies.count
                                               ? root.ledDriver.softKeyColorProxies.get(root.channel.startIndex + index) : null
            objectName: "arrayButton" + index
            width: root.width
            height: root.count > 0 ? (root.height - (root.count - 1) * root.spacing) / root.count : 0
            y: index * (height + root.spacing)
            text: member ? member.channelNumberString : ""
            fontPixelSize: root.fontPixelSize
            driver: !member ? null : root.softKeys ? member.recallDriver : member.muteDriver
            latchingColor: root.softKeys && colourProxy && colourProxy.color !== undefined ? colourProxy.color : Qt.rgba(0.8, 0, 0, 1)
        }
    }
}
