import QtQuick

// The mute key of a strip, below its name area, in the theme's strip colours.
MuteButton {
    id: root

    // The strip's body.
    property Item strip: null

    gradient: theme.channelStripMuteButton
    radius: cornerRadius
    fontPixelSize: strip.normalFont
}
