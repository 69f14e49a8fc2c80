import QtQuick

// A gain-reduction meter: plain red from 0 dB at the top to -30 dB at the bottom, the
// cover growing from the bottom up, so the red bar reaches down as reduction increases.
Meter {
    showColourScale: false
    color: "red"
    meterMinDb: 0
    meterMaxDb: -30
    invertClip: true
}
