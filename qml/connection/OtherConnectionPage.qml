import QtQuick
import GuiSettingsSingleton 1.0
import PersistentLocalSettingsSingleton 1.0

// The dialog in which the user types a console's address. What it shows is made the
// first time it is shown, or when contentMade is set, and kept from then on.
Item {
    id: page

    readonly property color teal: Qt.rgba(0, 102 / 255, 102 / 255, 1)
    readonly property color blue: Qt.rgba(0, 122 / 255, 1, 1)
    // The text typed; empty until the dialog is made.
    readonly property string hostText: content.item ? content.item.hostInput.text : ""
    property alias contentMade: content.active

    signal closed(bool ok, string hostname)

    width: 375
    height: 667

    function accept() {
        closed(true, hostText)
    }
    function cancel() {
        closed(false, "")
    }

    onVisibleChanged: {
        if (visible) {
            contentMade = true
            const input = content.item.hostInput
            input.text = PersistentLocalSettings.lastConnectedHost.value
            input.forceActiveFocus()
        } else {
            Qt.inputMethod.hide()
        }
    }

    MadeWhenShown {
        id: content
        sourceComponent: Item {
            readonly property alias hostInput: input

            Rectangle {
                anchors.fill: parent
                color: Qt.rgba(0, 0, 0, 0.8)
                MouseArea {
                    anchors.fill: parent
                }
            }

            Rectangle {
                id: dialog
                objectName: "otherDialog"
                y: 0.25 * page.height
                anchors.horizontalCenter: parent.horizontalCenter
                width: 0.4 * page.height
                height: 0.277 * page.height
                radius: 20 / 1344 * page.height
                color: "white"
                border.width: 1
                border.color: "black"
                clip: true

                Text {
                    id: title
                    anchors.top: parent.top
                    anchors.topMargin: 10 / 1334 * page.height
                    anchors.horizontalCenter: parent.horizontalCenter
                    horizontalAlignment: Text.AlignHCenter
                    text: "Enter Mixer IP Address\n(Setup > Network Setup)"
                    color: "black"
                    font.family: GuiSettings.fontSettings.normalFamily
                    font.pixelSize: GuiSettings.fontSettings.largePixelSize
                }

                Rectangle {
                    id: inputBox
                    anchors.centerIn: parent
                    width: 0.8 * dialog.width
                    height: 0.6 * title.height
                    border.width: 1
                    border.color: "black"

                    TextInput {
                        id: input
                        objectName: "hostInput"
                        anchors.fill: parent
                        anchors.leftMargin: 10 / 1344 * page.height
                        anchors.rightMargin: 10 / 1344 * page.height
                        verticalAlignment: TextInput.AlignVCenter
                        color: "black"
                        wrapMode: TextInput.NoWrap
                        clip: true
                        font.family: GuiSettings.fontSettings.normalFamily
                        font.pixelSize: GuiSettings.fontSettings.largePixelSize
                        inputMethodHints: Qt.ImhNoPredictiveText
                        onAccepted: page.accept()
                    }
                }

                Rectangle {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: buttons.top
                    height: 1
                    color: page.teal
                }

                Row {
                    id: buttons
                    anchors.bottom: parent.bottom
                    anchors.left: parent.left
                    anchors.right: parent.right
                    height: 100 / 1334 * page.height

                    Repeater {
                        model: [ { label: "Cancel", ok: false }, { label: "OK", ok: true } ]
                        delegate: Item {
                            required property var modelData
                            required property int index
                            width: buttons.width / 2
                            height: buttons.height

                            Rectangle {
                                anchors.fill: parent
                                color: page.teal
                                opacity: area.pressed ? 0.5 : 0
                            }
                            Rectangle {
                                visible: index === 1
                                width: 1
                                height: parent.height
                                color: page.teal
                            }
                            Text {
                                anchors.centerIn: parent
                                text: modelData.label
                                color: page.blue
                                font.family: GuiSettings.fontSettings.normalFamily
                                font.pixelSize: GuiSettings.fontSettings.largePixelSize
                            }
                            MouseArea {
                                id: area
                                objectName: modelData.ok ? "okArea" : "cancelArea"
                                anchors.fill: parent
                                onReleased: (mouse) => {
                                    if (mouse.x < 0 || mouse.y < 0 || mouse.x >= width || mouse.y >= height)
                                        return
                                    if (modelData.ok)
                                        page.accept()
                                    else
                                        page.cancel()
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
