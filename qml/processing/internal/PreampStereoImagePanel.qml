import QtQuick
import OvQml 1.0
import GuiSettingsSingleton 1.0

// "Stereo Image" of a stereo input: how the pair's sides are taken (a button that opens
// the list of modes) and the width between mono and full stereo, which the modes that
// fold to one side have no use for.
TitledPanel {
    id: root

    property var holder: null
    property real heightScalingFactor: 1
    property real widthScalingFactor: 1

    readonly property var modeTexts: ["L / R", "R / L", "L -Pol / R", "R -Pol / L", "Mono", "L / L", "R / R", "M / S"]
    readonly property var modeDriver: holder ? holder.stereoModeDriver : null
    readonly property var widthDriver: holder ? holder.stereoWidthDriver : null
    readonly property int mode: modeDriver ? modeDriver.value : 0
    readonly property bool widthShown: mode < 4 || mode > 6
    readonly property real gap: Math.round(8 * widthScalingFactor)
    readonly property real rowHeight: Math.round((height - titleHeight - 4 * gap) / 3)

    // The text of a mode; empty for a mode without one.
    function modeText(value) {
        return value >= 0 && value < modeTexts.length ? modeTexts[value] : ""
    }
    // The width as shown: "Mono" at 0, "Stereo" at 100, else the percentage.
    function widthText(value) {
        if (value <= 0)
            return "Mono"
        if (value >= 100)
            return "Stereo"
        return value + "%"
    }

    title: "Stereo Image"
    titleHeight: Math.round(40 * heightScalingFactor)
    radius: Math.round(10 * widthScalingFactor)

    StandardButton {
        id: modeButton
        objectName: "stereoModeButton"
        x: root.gap
        y: root.titleHeight + root.gap
        width: root.width - 2 * root.gap
        height: root.rowHeight
        radius: root.radius
        text: root.modeText(root.mode)
        onPressedSignal: modeList.visible = !modeList.visible
    }

    RangeControl {
        objectName: "stereoWidthControl"
        visible: root.widthShown
        x: root.gap
        y: modeButton.y + modeButton.height + root.gap
        width: modeButton.width
        height: root.rowHeight
        radius: root.radius
        driver: root.widthDriver
        valueMin: 0
        valueMax: 100
        stepSize: 1
        heightScalingFactor: root.heightScalingFactor
        fontFamily: GuiSettings.fontSettings.normalFamily
        fontPixelSize: GuiSettings.fontSettings.smallPixelSize
        text: "Width\n" + (root.widthDriver ? root.widthText(root.widthDriver.value) : "")
    }

    // The modes, over the panel while open (made the first time it opens); a show recall
    // closes it.
    MadeWhenShown {
        id: modeList
        objectName: "stereoModeList"
        anchors.fill: undefined
        visible: false
        x: root.gap
        y: modeButton.y + modeButton.height
        width: modeButton.width
        height: Math.min(root.height - y, root.modeTexts.length * itemHeight)
        z: 2

        readonly property real itemHeight: Math.max(16, Math.round(30 * root.heightScalingFactor))

        sourceComponent: Rectangle {
            color: "white"
            border.color: "black"
            clip: true

            ListView {
                anchors.fill: parent
                model: root.modeTexts
                delegate: Rectangle {
                    required property int index
                    required property string modelData
                    objectName: "stereoMode" + index
                    width: modeList.width
                    height: modeList.itemHeight
                    color: index === root.mode ? "black" : "white"
                    Text {
                        anchors.centerIn: parent
                        text: parent.modelData
                        color: parent.index === root.mode ? "white" : "black"
                        font.family: GuiSettings.fontSettings.normalFamily
                        font.pixelSize: GuiSettings.fontSettings.smallPixelSize
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: {
                            if (root.modeDriver)
                                root.modeDriver.value = parent.index
                            modeList.visible = false
                        }
                    }
                }
            }
        }
    }

    ShowRecallObserver {
        onRecallStart: modeList.visible = false
    }

    PermissionCover { permission: QtUserPermissionManager.USER_PERMISSION_INPUT_GRP_PREAMP }
}
