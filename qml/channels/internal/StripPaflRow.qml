import QtQuick

// The PAFL key at the foot of an audio, DCA or MIDI strip.
PaflButton {
    id: root

    // The strip's body.
    property Item strip: null

    radius: cornerRadius
    fontPixelSize: strip.normalFont
}
