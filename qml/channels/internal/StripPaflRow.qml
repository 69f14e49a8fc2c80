import QtQuick

// The PAFL key at the foot of an audio, DCA or MIDI strip, in the theme's strip colours.
PaflButton {
    id: root

    // The strip's body.
    property Item strip: null

    gradient: theme.channelStripPaflButton
    radius: cornerRadius
    fontPixelSize: strip.normalFont
}
