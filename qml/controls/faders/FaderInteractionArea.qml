import QtQuick

// A touch area laid over a fader knob that a page draws itself: a drag writes the
// float driver's floatValue from the knob's position between minFaderYPosition (1.0)
// and maxFaderYPosition (0.0).
FaderGesture {
    id: root

    property var faderDriverInternal: null
    property Item faderKnob: null
    property real faderOffset: 0

    // Declared for the pages that connect to it; this area never emits it.
    signal actionRightClicked()

    driver: faderDriverInternal
    knob: faderKnob
    knobOffset: faderOffset
    faderXYThresholdRatio: 0.0
}
