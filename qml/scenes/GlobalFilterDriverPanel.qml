import QtQuick
import GuiSettingsSingleton 1.0

// One titled panel of "Block"/"Allow" buttons, each bound to a filter item's driver
// (on = blocked). Entries sit on a grid of `columns` by `rows` regions as
// `jsButtonMatrix` places them, each label standing on its button at the bottom of its
// region; the fourth to seventh entries (rows 2 and 3) form the processing block, framed
// when `showProcessingPanel` is set.
TitledPanel {
    id: panel

    property real widthScalingFactor: 1.0
    property real heightScalingFactor: 1.0
    property real horizontalGap: 10
    property real buttonWidth: 130 * widthScalingFactor
    property real buttonHeight: 100 * heightScalingFactor
    property int rows: 6
    property int columns: 2
    readonly property real regionHeight: (height - 1.3 * titleHeight) / rows
    readonly property real regionWidth: width / columns
    property bool showProcessingPanel: true
    // Entries: { driver, label }.
    property var driverList: []
    // Per entry: { xGrid, yGrid, wItem }.
    property var jsButtonMatrix: [
        { xGrid: 0, yGrid: 0, wItem: 1 }, { xGrid: 1, yGrid: 0, wItem: 1 }, { xGrid: 0, yGrid: 1, wItem: 2 },
        { xGrid: 0, yGrid: 2, wItem: 1 }, { xGrid: 1, yGrid: 2, wItem: 1 }, { xGrid: 0, yGrid: 3, wItem: 1 },
        { xGrid: 1, yGrid: 3, wItem: 1 }, { xGrid: 0, yGrid: 4, wItem: 1 }, { xGrid: 1, yGrid: 4, wItem: 1 },
        { xGrid: 0, yGrid: 5, wItem: 1 }, { xGrid: 1, yGrid: 5, wItem: 1 }
    ]

    readonly property real contentTop: 1.3 * titleHeight

    // Where the label of a row's one-line entries begins and where its buttons end.
    function rowLabelTop(row) {
        return contentTop + (row + 1) * regionHeight - 0.9 * buttonHeight - labelMetrics.height
    }
    function rowButtonBottom(row) {
        return contentTop + (row + 1) * regionHeight - 0.1 * buttonHeight
    }

    FontMetrics {
        id: labelMetrics
        font.family: GuiSettings.fontSettings.normalFamily
        font.pixelSize: GuiSettings.fontSettings.normalPixelSize
    }

    title: "Filter Panel"
    titleHeight: 96 * heightScalingFactor
    color: GuiSettings.panelColor
    titleBackgroundColor: typeof theme !== "undefined" && theme ? theme.sceneSafeHeadingColor : "black"
    titleTextColor: "white"

    InlineTitledPanel {
        id: processingFrame
        objectName: "processingFrame"
        visible: panel.showProcessingPanel
        title: "Processing"
        radius: 20 * panel.widthScalingFactor
        borderColor: "white"
        borderWidth: 1
        // Its top line, with the title on it, runs midway between the buttons of row 1
        // and the labels of row 2, and its bottom line midway between the buttons of row 3
        // and the labels of row 4: the frame encloses the processing rows and touches
        // nothing of the rows around them.
        readonly property real topLine: (panel.rowButtonBottom(1) + panel.rowLabelTop(2)) / 2
        readonly property real bottomLine: (panel.rowButtonBottom(3) + panel.rowLabelTop(4)) / 2
        width: panel.width - 4 * panel.horizontalGap
        height: bottomLine - y + borderWidth
        x: (panel.width - width) / 2
        y: topLine - borderWidth - titleHeight / 2
    }

    Repeater {
        model: panel.driverList.length

        Item {
            id: cell
            objectName: "entry" + index
            readonly property var entry: panel.driverList[index]
            readonly property var place: panel.jsButtonMatrix[index] || { xGrid: 0, yGrid: index, wItem: 1 }
            x: place.xGrid * panel.regionWidth
            y: panel.contentTop + place.yGrid * panel.regionHeight
            width: place.wItem * panel.regionWidth
            height: panel.regionHeight

            Text {
                objectName: "label"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.bottom: button.top
                anchors.leftMargin: parent.width * 0.1
                anchors.rightMargin: parent.width * 0.1
                text: cell.entry ? cell.entry.label : ""
                textFormat: Text.StyledText
                wrapMode: Text.WordWrap
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignBottom
                color: "white"
                font.family: GuiSettings.fontSettings.normalFamily
                font.pixelSize: GuiSettings.fontSettings.normalPixelSize
            }

            LatchingButton {
                id: button
                objectName: "button"
                visible: !!(cell.entry && cell.entry.driver)
                driver: cell.entry && cell.entry.driver ? cell.entry.driver : null
                width: panel.buttonWidth
                height: 0.8 * panel.buttonHeight
                radius: 0.1 * height
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 0.1 * panel.buttonHeight
                latchingColor: "#99FF0000"
                text: on ? "Block" : "Allow"
                fontFamily: GuiSettings.fontSettings.normalFamily
                fontPixelSize: GuiSettings.fontSettings.normalPixelSize
            }
        }
    }
}
