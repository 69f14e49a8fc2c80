import QtQuick
import GuiSettingsSingleton 1.0

// The strip's name area: the channel's name, or its designator when it has none, and for
// two seconds after a touch the fader's level or the pan's position instead. In
// "extended" a named strip also shows its designator small in the top-left corner; in
// "minimal" the area fills the strip.
Rectangle {
    id: root

    // The strip (ChannelItem) and its body.
    property Item host: null
    property Item strip: null

    // Shows the pan's position (or the fader's level) for two seconds.
    function showValue(pan) {
        valueTimer.showsPan = pan
        valueTimer.restart()
    }

    readonly property string nameOrDesignator: {
        if (!host.channel)
            return ""
        if (host.channel.channelName !== "")
            return host.channel.channelName
        const twoLine = (!host.isMixPanelFader && host.thinFader) || (host.isMixPanelFader && !host.channel.hasThreeLineName)
        return twoLine ? host.channel.designatorTwoLine : host.channel.designator
    }

    objectName: "nameArea"
    visible: !host.isSpacer
    x: strip.inset
    y: strip.inset
    width: strip.innerWidth
    height: host.state === "minimal" ? host.height - 2 * strip.inset
          : Math.round((host.state === "extended" ? 120 : 70) * host.heightScalingFactor)
    opacity: host.ghosted ? 0.5 : 1
    color: host.channel ? host.channel.darkerChannelColor : "black"
    border.color: host.state === "minimal" && strip.stripSelected ? Qt.rgba(0, 1, 0, 1)
                : host.useMonitorParam ? "#FF1010" : host.channel ? host.channel.channelColor : "black"
    border.width: host.state === "minimal" && strip.stripSelected ? 5 * host.widthScalingFactor : 2

    Timer { id: valueTimer; objectName: "valueTimer"; interval: 2000; property bool showsPan: false }

    // Another channel stops the level's display.
    readonly property var shownChannel: host.channel
    onShownChannelChanged: if (!valueTimer.showsPan) valueTimer.stop()

    Text {
        id: nameText
        objectName: "nameText"
        anchors.fill: parent
        anchors.margins: 2
        text: valueTimer.running && !valueTimer.showsPan && root.strip.hasFader ? root.host.faderValueString
            : valueTimer.running && valueTimer.showsPan && root.strip.panDriver ? root.host.channel.panValueString
            : root.nameOrDesignator
        color: "white"
        wrapMode: Text.WordWrap
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.family: GuiSettings.fontSettings.normalFamily
        font.pixelSize: !root.host.isMixPanelFader && (root.host.veryThinFader
                                                       || (root.host.thinFader && root.host.channel !== null
                                                           && root.host.channel.hasThreeLineName))
                        ? root.strip.smallFont : root.strip.normalFont
        fontSizeMode: Text.Fit
        minimumPixelSize: 6
    }

    Text {
        objectName: "cornerDesignator"
        visible: root.host.state === "extended" && root.host.channel !== null && root.host.channel.channelName !== ""
        x: 3
        y: 2
        text: root.host.channel ? root.host.channel.designator : ""
        color: "white"
        font.family: GuiSettings.fontSettings.normalFamily
        font.pixelSize: root.strip.smallFont
    }
}
