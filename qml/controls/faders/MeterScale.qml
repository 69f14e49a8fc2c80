import QtQuick
import GuiSettingsSingleton 1.0

// The dB labels beside a meter, each centred on its level; only levels within the
// range are shown.
Item {
    id: root

    property real meterMaxDb: 18
    property real meterMinDb: -40
    property int textHorizontalAlignment: Text.AlignHCenter
    property color scaleColor: "white"
    readonly property var labels: [[18, "Pk"], [10, "10"], [0, "0"], [-10, "10"], [-20, "20"], [-30, "30"],
                                   [-40, "40"], [-50, "50"], [-60, "60"], [-72, "72"]]
    readonly property int fontPixelSize: GuiSettings.fontSettings ? GuiSettings.fontSettings.verySmallPixelSize : 8
    readonly property string fontFamily: GuiSettings.fontSettings.normalFamily

    width: widthText.width

    TextMetrics {
        id: widthText
        text: "40"
        font.family: root.fontFamily
        font.pixelSize: root.fontPixelSize
    }

    Repeater {
        model: root.visible ? root.labels.filter(l => l[0] <= Math.max(root.meterMaxDb, root.meterMinDb)
                                                    && l[0] >= Math.min(root.meterMaxDb, root.meterMinDb)) : []
        Text {
            required property var modelData
            objectName: "scaleLabel" + modelData[1]
            width: root.width
            height: root.fontPixelSize
            y: 1 + (1 - (modelData[0] - root.meterMinDb) / (root.meterMaxDb - root.meterMinDb)) * (root.height - 2)
               - height / 2
            text: modelData[1]
            color: root.scaleColor
            font.family: root.fontFamily
            font.pixelSize: root.fontPixelSize
            horizontalAlignment: root.textHorizontalAlignment
            verticalAlignment: Text.AlignVCenter
        }
    }
}
