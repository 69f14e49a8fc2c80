import QtQuick
import GuiSettingsSingleton 1.0

// The colour scale of a level meter on the range meterMinDb .. meterMaxDb: stops placed
// by their distance in dB below the top of the meter, red at the top through orange,
// yellow and green to dark green; a stop below the bottom of the range has no effect.
Rectangle {
    id: root

    property real meterMinDb: -40
    property real meterMaxDb: 18
    property string fontFamily: GuiSettings.fontSettings ? GuiSettings.fontSettings.normalFamily : ""
    property int fontPixelSize: GuiSettings.fontSettings ? GuiSettings.fontSettings.verySmallPixelSize : 8
    property bool showColourScale: true

    readonly property real meterRangeDb: meterMaxDb - meterMinDb
    // dB below the top of the meter and colour of each stop of the scale.
    readonly property var scaleStops: [[0, "#ff0000"], [2.5, "#ff0000"], [4.5, "#ffa500"], [15, "#ffff00"],
                                       [16, "#00ff00"], [58, "#008000"], [90, "#0064ff"]]

    function stopPosition(index) {
        return meterRangeDb !== 0 ? Math.min(1, scaleStops[index][0] / Math.abs(meterRangeDb)) : 0
    }
    // A stop past the bottom takes the colour of the last stop inside the range, so it
    // changes nothing.
    function stopColor(index) {
        let i = index
        while (i > 0 && meterRangeDb !== 0 && scaleStops[i][0] / Math.abs(meterRangeDb) > 1)
            i -= 1
        return scaleStops[i][1]
    }

    border.color: "black"
    border.width: 1
    gradient: showColourScale ? colourScale : null

    Gradient {
        id: colourScale
        GradientStop { position: root.stopPosition(0); color: root.stopColor(0) }
        GradientStop { position: root.stopPosition(1); color: root.stopColor(1) }
        GradientStop { position: root.stopPosition(2); color: root.stopColor(2) }
        GradientStop { position: root.stopPosition(3); color: root.stopColor(3) }
        GradientStop { position: root.stopPosition(4); color: root.stopColor(4) }
        GradientStop { position: root.stopPosition(5); color: root.stopColor(5) }
        GradientStop { position: root.stopPosition(6); color: root.stopColor(6) }
    }
}
