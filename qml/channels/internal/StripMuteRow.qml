import QtQuick

// The mute key of a strip, below its name area.
MuteButton {
    id: root

    // The strip's body.
    property Item strip: null

    radius: cornerRadius
    fontPixelSize: strip.normalFont
}
