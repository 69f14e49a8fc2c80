import QtQuick
import ConnectionInterfaceSingleton 1.0
import GuiSettingsSingleton 1.0

// Renumbers a range of cues: a first click on the list picks the start cue, a second
// the end cue; the new numbers start at "Start At" and go up by "Increment by" (both in
// hundredths, shown with two decimals).
Item {
    id: dialog

    property var permissionGate: null
    property int startRow: 0
    property int endRow: 0
    property real startAt: 100
    property real increment: 100

    readonly property var manager: ConnectionInterface.sceneManager
    readonly property var cues: manager ? manager.filteredCueMenuModel.items : null
    readonly property bool permitted: !permissionGate || permissionGate.hasPermission

    signal closed()

    anchors.fill: parent

    function cueNumberText(row) {
        const entry = cues && row >= 0 && row < cues.count ? cues.get(row) : null
        return entry ? entry.cueNum : ""
    }

    function pick(row) {
        if (endRow !== startRow || row === endRow) {
            startRow = row
            endRow = row
        } else {
            endRow = row
        }
        if (startRow > endRow)
            startRow = endRow
    }

    function closeDialog() {
        closed()
        if (parent && typeof parent.closePopup === "function")
            parent.closePopup()
    }

    function press(action) {
        if (!permitted) {
            if (typeof mainPage !== "undefined" && mainPage)
                mainPage.userPermissionBlocked(permissionGate.noPermissionText)
            return
        }
        action()
    }

    Keys.onEscapePressed: closeDialog()

    onStartRowChanged: startAt = manager ? manager.cueNumberFromListIndex(startRow) : 100
    Component.onCompleted: startAt = manager ? manager.cueNumberFromListIndex(startRow) : 100

    Rectangle {
        id: frame
        objectName: "frame"
        width: 0.8 * parent.width
        height: 0.8 * parent.height
        anchors.centerIn: parent
        radius: 10 * GuiSettings.widthScalingFactor
        gradient: typeof theme !== "undefined" && theme ? theme.backgroundGradient : null
        border.color: "black"
        border.width: 2

        MouseArea { anchors.fill: parent }

        Column {
            id: settings
            x: frame.width * 0.04
            width: frame.width * 0.42
            anchors.verticalCenter: parent.verticalCenter
            spacing: GuiSettings.verticalGap * 2

            Text {
                text: "Renumber selected cues"
                color: "white"
                font.family: GuiSettings.fontSettings.normalFamily
                font.pixelSize: GuiSettings.fontSettings.largePixelSize
            }
            Text {
                width: parent.width
                wrapMode: Text.WordWrap
                text: "To select a range of cues: select start cue, then end cue"
                color: "white"
                font.family: GuiSettings.fontSettings.normalFamily
                font.pixelSize: GuiSettings.fontSettings.normalPixelSize
            }
            Text {
                objectName: "rangeText"
                text: "From " + dialog.cueNumberText(dialog.startRow) + " to " + dialog.cueNumberText(dialog.endRow)
                color: "white"
                font.family: GuiSettings.fontSettings.normalFamily
                font.pixelSize: GuiSettings.fontSettings.normalPixelSize
            }
            Row {
                spacing: GuiSettings.horizontalGap
                Repeater {
                    model: [{ label: "Start At", min: 1, max: 30000, key: "startAt" },
                            { label: "Increment by", min: 1, max: 1000, key: "increment" }]
                    Column {
                        spacing: GuiSettings.verticalGap
                        Text {
                            text: modelData.label
                            color: "white"
                            font.family: GuiSettings.fontSettings.normalFamily
                            font.pixelSize: GuiSettings.fontSettings.normalPixelSize
                        }
                        RangeControl {
                            objectName: modelData.key + "Control"
                            width: settings.width / 2 - GuiSettings.horizontalGap
                            height: GuiSettings.buttonHeight
                            valueMin: modelData.min
                            valueMax: modelData.max
                            stepSize: 1
                            driver: QtObject {
                                property var value: dialog[modelData.key]
                                onValueChanged: if (dialog[modelData.key] !== value) dialog[modelData.key] = value
                            }
                            text: (dialog[modelData.key] / 100).toFixed(2)
                            fontFamily: GuiSettings.fontSettings.normalFamily
                            fontPixelSize: GuiSettings.fontSettings.normalPixelSize
                        }
                    }
                }
            }
            Row {
                spacing: GuiSettings.horizontalGap * 2
                SceneActionButton {
                    objectName: "okButton"
                    width: GuiSettings.buttonWidth; height: GuiSettings.buttonHeight
                    label: "OK"
                    activeBorderColor: "lime"
                    onActivated: dialog.press(() => {
                        if (dialog.manager)
                            dialog.manager.renumberCueRange(dialog.startRow, dialog.endRow, dialog.startAt, dialog.increment)
                        dialog.closeDialog()
                    })
                }
                SceneActionButton {
                    objectName: "cancelButton"
                    width: GuiSettings.buttonWidth; height: GuiSettings.buttonHeight
                    label: "Cancel"
                    activeBorderColor: "red"
                    onActivated: dialog.press(() => dialog.closeDialog())
                }
            }
        }

        Column {
            anchors.right: parent.right
            anchors.rightMargin: frame.width * 0.04
            width: frame.width * 0.46
            height: frame.height * 0.9
            anchors.verticalCenter: parent.verticalCenter

            Text {
                id: listTitle
                text: "Cue List"
                color: "white"
                font.family: GuiSettings.fontSettings.normalFamily
                font.pixelSize: GuiSettings.fontSettings.largePixelSize
            }
            ListView {
                objectName: "renumberList"
                width: parent.width
                height: parent.height - listTitle.height
                clip: true
                model: dialog.cues
                delegate: Rectangle {
                    readonly property bool inRange: index >= dialog.startRow && index <= dialog.endRow
                    width: ListView.view.width
                    height: ListView.view.height / 10
                    color: inRange ? "#006666" : "transparent"
                    border.color: inRange ? "aqua" : "transparent"
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        x: 10
                        text: model.qtObject ? model.qtObject.cueNum + " " + model.qtObject.buttonText : ""
                        color: "white"
                        font.family: GuiSettings.fontSettings.normalFamily
                        font.pixelSize: GuiSettings.fontSettings.normalPixelSize
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: dialog.pick(index)
                    }
                }
            }
        }
    }
}
