import QtQuick

// The pan of an input, FX return or group strip towards the selected mix: "Pan" for a
// mono strip, "Balance" for a stereo one ("Bal" in a tray of more than 12 strips). A
// press or a move shows the position in the name area. In the theme's strip colours.
PanControl {
    id: root

    // The strip (ChannelItem) and its body.
    property Item host: null
    property Item strip: null

    objectName: "panControl"
    gradient: theme.channelStripPanButton
    driver: strip.panDriver
    fontPixelSize: strip.smallFont
    panString: !host.channel.isStereo ? "Pan" : host.traySize > 12 ? "Bal" : "Balance"
    onPanPressed: host.startPanTimer()
    onPanChanged: host.startPanTimer()
}
