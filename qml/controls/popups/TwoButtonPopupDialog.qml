import QtQuick
import GuiSettingsSingleton 1.0

// The standard dialog: a heading, a body and a row of buttons. A tap on a button emits
// closed with its index (0, the first, reads as false; 1 as true); the dialog does not
// close itself. Escape answers as the first button does (Cancel, No, or the alert's OK),
// Return and Enter as the last (OK, Yes). What it shows is made the first time it is
// visible and kept from then on: a page's alerts that wait hidden cost the page next to
// nothing.
Item {
    id: dialog

    property string line1Text: ""
    property string line2Text: ""
    property var butttonModel: cancelOk
    readonly property ListModel cancelOk: DialogButtonModels.cancelOk
    readonly property ListModel yesNo: DialogButtonModels.yesNo
    readonly property ListModel okButton: DialogButtonModels.okButton
    property real fadeVelocity: 6.0
    property real boxHeightFraction: 0.25
    property real boxWidthFraction: 0.5
    readonly property Item dialogRect: content.item ? content.item.box : null
    property font font: Qt.font({ family: GuiSettings.fontSettings.normalFamily })
    property int smallFontPixelSize: GuiSettings.fontSettings.normalHeightCentricPixelSize
    property int normalFontPixelSize: GuiSettings.fontSettings.largeHeightCentricPixelSize
    property int line1FontPixelSize: normalFontPixelSize
    property int line2FontPixelSize: smallFontPixelSize
    property color backgroundAreaColour: "transparent"
    property bool showHorizontalButtonDivider: true

    readonly property real innerMargin: 5 * GuiSettings.heightScalingFactor
    readonly property real buttonRowHeight: 0.4 * boxHeightFraction * height
    property alias contentMade: content.active

    signal closed(bool right)

    function closePopup() {
        if (parent && typeof parent.closePopup === "function")
            parent.closePopup()
    }

    // The answer of a key: the first button's, or with accept the last one's.
    function answerByKey(accept) {
        const count = butttonModel && butttonModel.count !== undefined ? butttonModel.count : 0
        closed(accept && count > 1)
    }

    Keys.onEscapePressed: answerByKey(false)
    Keys.onReturnPressed: answerByKey(true)
    Keys.onEnterPressed: answerByKey(true)

    anchors.fill: parent
    MadeWhenShown {
        id: content
        sourceComponent: Item {
            readonly property alias box: box

            Rectangle {
                anchors.fill: parent
                color: dialog.backgroundAreaColour
                MouseArea {
                    anchors.fill: parent
                    acceptedButtons: Qt.AllButtons
                }
            }

            Rectangle {
                id: box
                objectName: "dialogBox"
                anchors.centerIn: parent
                width: dialog.boxWidthFraction * dialog.height
                height: Math.max(dialog.boxHeightFraction * dialog.height,
                                 heading.implicitHeight + body.shownHeight + dialog.buttonRowHeight + 2 * dialog.innerMargin)
                color: "white"
                border.color: "black"
                border.width: 1
                radius: (20 / 1344) * dialog.height

                Item {
                    id: textArea
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.top: parent.top
                    anchors.bottom: buttonRow.top
                    anchors.margins: dialog.innerMargin
                    readonly property real total: Math.max(1, heading.implicitHeight + body.shownHeight)

                    Text {
                        id: heading
                        objectName: "line1"
                        width: parent.width
                        height: parent.height * implicitHeight / parent.total
                        text: dialog.line1Text
                        color: "black"
                        font.family: dialog.font.family
                        font.pixelSize: dialog.line1FontPixelSize
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        wrapMode: Text.WordWrap
                    }

                    Text {
                        id: body
                        objectName: "line2"
                        // An empty body takes no room.
                        readonly property real shownHeight: dialog.line2Text !== "" ? implicitHeight : 0
                        anchors.top: heading.bottom
                        width: parent.width
                        height: parent.height * shownHeight / parent.total
                        visible: dialog.line2Text !== ""
                        text: dialog.line2Text
                        color: "black"
                        font.family: dialog.font.family
                        font.pixelSize: dialog.line2FontPixelSize
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        // A word longer than the line, a file path for instance, is broken.
                        wrapMode: Text.Wrap
                    }
                }

                Item {
                    id: buttonRow
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    anchors.margins: 1
                    height: dialog.buttonRowHeight

                    Rectangle {
                        width: parent.width
                        height: 1
                        color: "#006666"
                        visible: dialog.showHorizontalButtonDivider
                    }

                    Row {
                        anchors.fill: parent
                        Repeater {
                            id: buttons
                            model: dialog.butttonModel
                            delegate: Item {
                                objectName: "dialogButton" + index
                                width: buttonRow.width / Math.max(1, buttons.count)
                                height: buttonRow.height

                                Rectangle {
                                    width: 1
                                    height: parent.height
                                    color: "#006666"
                                    visible: index > 0
                                }
                                Text {
                                    anchors.centerIn: parent
                                    text: buttonText
                                    color: "#007AFF"
                                    font.family: dialog.font.family
                                    font.pixelSize: dialog.normalFontPixelSize
                                }
                                Rectangle {
                                    anchors.fill: parent
                                    color: "#006666"
                                    opacity: 0.5
                                    visible: cellArea.pressed && cellArea.containsMouse
                                }
                                MouseArea {
                                    id: cellArea
                                    anchors.fill: parent
                                    onReleased: (mouse) => {
                                        if (containsMouse)
                                            dialog.closed(index)
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
