import QtQuick
import QtQuick.Shapes
import GuiSettingsSingleton 1.0

// The valve types beside the type selector: for position i of n, a white line from the
// knob's rim at the position's angle on the 160 degree sweep to the row of its name,
// then across to 1.2 knob radii, and the name 2 pixels beyond.
Item {
    id: root

    property var texts: []
    property real knobRadius: 20
    property real knobCentreX: knobRadius
    property real knobCentreY: height / 2

    readonly property int count: texts ? texts.length : 0
    readonly property real margin: 0.08 * height
    readonly property real textX: knobCentreX + 1.2 * knobRadius

    function angleOf(i) {
        return count > 1 ? (i / (count - 1) * 160 + (180 - 160) / 2 - 90) * Math.PI / 180 : 0
    }
    function rowOf(i) {
        return count > 1 ? margin + i * (height - 2 * margin) / (count - 1) : height / 2
    }

    // One polyline per position: rim, down or up to the name's row, across.
    readonly property var polylines: {
        const lines = []
        for (let i = 0; i < count; ++i) {
            const x = knobCentreX + knobRadius * Math.cos(angleOf(i))
            const y = knobCentreY + knobRadius * Math.sin(angleOf(i))
            lines.push([Qt.point(x, y), Qt.point(x, rowOf(i)), Qt.point(textX, rowOf(i))])
        }
        return lines
    }

    Shape {
        objectName: "valveTypeLines"
        anchors.fill: parent
        ShapePath {
            strokeColor: "white"
            strokeWidth: 1
            fillColor: "transparent"
            PathMultiline { paths: root.polylines }
        }
    }

    Repeater {
        model: root.count
        Text {
            required property int index
            objectName: "valveType" + index
            x: root.textX + 2
            y: root.rowOf(index) - height / 2
            text: root.texts[index]
            color: "white"
            font.family: GuiSettings.fontSettings.normalFamily
            font.pixelSize: GuiSettings.fontSettings.verySmallPixelSize
        }
    }
}
