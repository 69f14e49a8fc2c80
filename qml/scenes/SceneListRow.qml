import QtQuick
import OvQml 1.0
import GuiSettingsSingleton 1.0

// One row of the scene or cue list: "n) name" (or "cue name" in the cue list) on the
// left, and on the right the scene's filter icon, a clock when it fades and a tick when
// it is stored.
Item {
    id: row

    property var model: null
    property int index: -1
    property bool cueMode: false
    property real heightScalingFactor: 1.0
    property var control: null
    // Set by the list while the row is the highlighted one.
    property bool highlighted: false

    // The entry itself: the list's roles are those of every menu entry, the scene
    // entry's own (crossfade, cue number) are read from the object.
    readonly property var entry: model && model.qtObject ? model.qtObject : model

    readonly property string rowText: !entry ? ""
        : cueMode ? entry.cueNum + " " + entry.buttonText
                  : (entry.value + 1) + ") " + entry.buttonText

    Text {
        objectName: "rowText"
        anchors.left: parent.left
        anchors.leftMargin: 10 * row.heightScalingFactor
        anchors.right: icons.left
        anchors.verticalCenter: parent.verticalCenter
        text: row.rowText
        color: row.highlighted && row.control ? row.control.currentTextColour : "white"
        elide: Text.ElideRight
        font.family: GuiSettings.fontSettings.normalFamily
        font.pixelSize: GuiSettings.fontSettings.normalPixelSize
    }

    Row {
        id: icons
        anchors.right: parent.right
        anchors.rightMargin: 10 * row.heightScalingFactor
        anchors.verticalCenter: parent.verticalCenter
        height: parent.height * 0.6
        spacing: 8 * row.heightScalingFactor

        VectorImage {
            objectName: "filterIcon"
            visible: !!(row.entry && row.entry.imageSource)
            source: row.entry && row.entry.imageSource ? row.entry.imageSource : ""
            width: parent.height; height: parent.height
            imageWidth: 68; imageHeight: 68; useIdealSize: false
        }
        VectorImage {
            objectName: "clockIcon"
            visible: !!(row.entry && row.entry.crossFade > 0)
            source: visible ? "qrc:/ClockIcon" : ""
            width: parent.height; height: parent.height
            imageWidth: 68; imageHeight: 68; useIdealSize: false
        }
        VectorImage {
            objectName: "tickIcon"
            visible: !!(row.entry && row.entry.type === SceneManager.STORED)
            source: visible ? "qrc:/TickIcon" : ""
            width: parent.height; height: parent.height
            imageWidth: 68; imageHeight: 68; useIdealSize: false
        }
    }
}
