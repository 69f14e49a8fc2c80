import QtQuick

// The float driver a fader holds while no page gives it one; its dB law is linear from
// -100 dB (0.0) to +10 dB (1.0), so that the scale can be laid out.
QtObject {
    property real floatValue: 0

    function getFloatValueForDBValue(dbValue) {
        return Math.max(0, Math.min(1, (dbValue / 256 + 100) / 110))
    }
}
