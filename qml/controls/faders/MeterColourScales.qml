pragma Singleton
import QtQuick

// The colour scales of the level meters: one Gradient for each meter range, shared by
// every meter of that range (most meters run from -40 to +18 dB). Stops are placed by
// their distance in dB below the top of the meter, red at the top through orange,
// yellow and green to dark green; a stop below the bottom of the range takes the colour
// of the last stop inside it, so it changes nothing.
QtObject {
    id: scales

    // dB below the top of the meter and colour of each stop of the scale.
    readonly property var stops: [[0, "#ff0000"], [2.5, "#ff0000"], [4.5, "#ffa500"], [15, "#ffff00"],
                                  [16, "#00ff00"], [58, "#008000"], [90, "#0064ff"]]
    property var made: ({})

    function stopPosition(rangeDb, index) {
        return rangeDb !== 0 ? Math.min(1, stops[index][0] / Math.abs(rangeDb)) : 0
    }

    function stopColor(rangeDb, index) {
        let i = index
        while (i > 0 && rangeDb !== 0 && stops[i][0] / Math.abs(rangeDb) > 1)
            i -= 1
        return stops[i][1]
    }

    // The scale of a meter of rangeDb (its top minus its bottom, in dB).
    function scaleFor(rangeDb) {
        const key = String(rangeDb)
        if (!made[key])
            made[key] = scaleComponent.createObject(scales, { rangeDb: rangeDb })
        return made[key]
    }

    readonly property Component scaleComponent: Component {
        Gradient {
            id: scale
            property real rangeDb
            GradientStop { position: scales.stopPosition(scale.rangeDb, 0); color: scales.stopColor(scale.rangeDb, 0) }
            GradientStop { position: scales.stopPosition(scale.rangeDb, 1); color: scales.stopColor(scale.rangeDb, 1) }
            GradientStop { position: scales.stopPosition(scale.rangeDb, 2); color: scales.stopColor(scale.rangeDb, 2) }
            GradientStop { position: scales.stopPosition(scale.rangeDb, 3); color: scales.stopColor(scale.rangeDb, 3) }
            GradientStop { position: scales.stopPosition(scale.rangeDb, 4); color: scales.stopColor(scale.rangeDb, 4) }
            GradientStop { position: scales.stopPosition(scale.rangeDb, 5); color: scales.stopColor(scale.rangeDb, 5) }
            GradientStop { position: scales.stopPosition(scale.rangeDb, 6); color: scales.stopColor(scale.rangeDb, 6) }
        }
    }
}
