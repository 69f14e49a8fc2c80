import QtQuick
import GuiSettingsSingleton 1.0

// The colour scale of a level meter on the range meterMinDb .. meterMaxDb (the shared
// scales of MeterColourScales): red at the top through orange, yellow and green to dark
// green; a stop below the bottom of the range has no effect.
Rectangle {
    id: root

    property real meterMinDb: -40
    property real meterMaxDb: 18
    property string fontFamily: GuiSettings.fontSettings ? GuiSettings.fontSettings.normalFamily : ""
    property int fontPixelSize: GuiSettings.fontSettings ? GuiSettings.fontSettings.verySmallPixelSize : 8
    property bool showColourScale: true

    readonly property real meterRangeDb: meterMaxDb - meterMinDb

    function stopPosition(index) {
        return MeterColourScales.stopPosition(meterRangeDb, index)
    }
    function stopColor(index) {
        return MeterColourScales.stopColor(meterRangeDb, index)
    }

    border.color: "black"
    border.width: 1
    // Shared by every meter of the same range; none for a meter without the scale.
    gradient: showColourScale ? MeterColourScales.scaleFor(meterRangeDb) : null
}
