import QtQuick
import OvQml 1.0
import GuiSettingsSingleton 1.0

// A level meter: the colour scale, covered from the top down to the level by a dark
// scene-graph overlay. The level is the meter driver's gain (1/256 dB) plus gainOffset
// dB while the meter is visible and metering is on; otherwise the bottom of the range.
MeterBackground {
    id: root

    property var driver: defaultDriver
    property real gainOffset: 0
    property bool showZeroIndicator: false
    property real meterClipOpacity: theme.common.meterClipOpacity
    property bool invertClip: false
    property alias clipRectangle: clip

    readonly property QtObject meterSource: driver ? driver : defaultDriver
    readonly property bool following: visible && GuiSettings.metersEnabled
    readonly property int gainOffsetGain: Math.round(gainOffset * 256)
    property int meterValue: following && meterSource ? meterSource.gain + gainOffsetGain : meterMinDb * 256

    MeterDefaultDriver { id: defaultDriver }

    MeterClipItem {
        id: clip
        objectName: "meterClip"
        anchors.fill: parent
        radius: root.radius
        invertY: root.invertClip
        color: Qt.rgba(0, 0, 0, root.meterClipOpacity)
        minDb: Math.round(root.meterMinDb * 256)
        maxDb: Math.round(root.meterMaxDb * 256)
        currentDb: root.meterValue
    }

    Rectangle {
        objectName: "zeroIndicator"
        visible: root.showZeroIndicator
        x: 1
        width: root.width - 2
        height: 1
        y: root.height - Math.min(root.meterRangeDb !== 0 ? -root.meterMinDb / root.meterRangeDb : 1, 1) * root.height
        color: theme.common.meterZeroIndicatorColor
    }
}
