import QtQuick
import GuiSettingsSingleton 1.0
import PersistentLocalSettingsSingleton 1.0

// The settings import page of the login page: the settings of earlier versions of the
// program, one of which can be taken over, and a reset of this version's settings.
// It lies over the whole login page and takes every press below it. What it shows is
// made the first time it is shown, or when contentMade is set, and kept from then on.
Item {
    id: page

    // What the page takes over from; null lists nothing.
    property var settings: PersistentLocalSettings ?? null
    readonly property var settingsModel: settings && settings.availableSettings ? settings.availableSettings.items : null
    // The login page's height, on which the page's sizes are measured.
    property real pageHeight: height
    property int horizontalGap: 10
    property int verticalGap: 10
    property alias contentMade: content.active
    // The settings name of the selected row; empty while none is selected.
    readonly property string chosenName: {
        const list = content.item ? content.item.list : null
        if (!list || !settingsModel || list.currentIndex < 0 || list.currentIndex >= settingsModel.count)
            return ""
        const entry = settingsModel.get(list.currentIndex)
        return entry ? String(entry.buttonText) : ""
    }

    function ask(line1, line2, onOk) {
        if (typeof popupMgr === "undefined" || !popupMgr)
            return
        popupMgr.createPopup(confirmation, { line1Text: line1, line2Text: line2, onOk: onOk, state: "shown" })
    }

    // An alert whose closing hides the page.
    function tell(text) {
        if (typeof popupMgr === "undefined" || !popupMgr)
            return
        popupMgr.createPopup(doneAlert, { line1Text: text, boxWidthFraction: 0.5, boxHeightFraction: 0.3,
                                          state: "shown" })
    }

    function load() {
        const name = chosenName
        if (name === "" || !settings)
            return
        ask("Load Previous Settings", "This will <b>overwrite</b> the current settings<br>Do you wish to proceed?",
            () => {
                if (page.settings.upgradeSettingsFromVersion(name))
                    page.tell("Sucessfully imported Settings from<br>" + name)
            })
    }

    function reset() {
        if (!settings)
            return
        ask("Reset Settings", "This will <b>delete</b> the current settings<br>Do you wish to proceed?",
            () => {
                page.settings.resetSettings()
                page.tell("Sucessfully Reset Settings")
            })
    }

    onVisibleChanged: if (visible) contentMade = true

    Component {
        id: confirmation
        ConfirmationPopup {}
    }

    Component {
        id: doneAlert
        AlertDialog {
            font.family: GuiSettings.fontSettings.normalFamily
            onClosed: {
                page.visible = false
                closePopup()
            }
        }
    }

    MadeWhenShown {
        id: content
        sourceComponent: Rectangle {
            readonly property alias list: list
            readonly property alias loadButton: loadButton
            readonly property alias resetButton: resetButton
            readonly property alias backButton: backButton

            gradient: theme.backgroundGradient

            MouseArea {
                anchors.fill: parent
                acceptedButtons: Qt.AllButtons
            }

            Text {
                objectName: "previousSettingsTitle"
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.verticalCenter: parent.top
                anchors.verticalCenterOffset: panel.y / 2
                text: "Load Settings From Previous Version"
                color: "white"
                font.family: GuiSettings.fontSettings.normalFamily
                font.pixelSize: GuiSettings.fontSettings.veryLargePixelSize
            }

            Rectangle {
                id: panel
                objectName: "previousSettingsPanel"
                anchors.centerIn: parent
                width: 0.6 * parent.width
                height: 0.75 * parent.height
                color: GuiSettings.panelColor
                border.color: "black"
                border.width: 1

                Item {
                    id: inner
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: 0.05 * panel.width
                    width: 0.9 * panel.width
                    height: 0.75 * panel.height

                    TZListBox {
                        id: list
                        objectName: "previousSettingsList"
                        anchors.fill: parent
                        model: page.settingsModel
                        emptyMessage: ""
                        everyRowActive: true
                        delegateHeight: Math.floor(height / 6)
                    }
                }

                StandardButton {
                    id: resetButton
                    objectName: "resetSettingsButton"
                    anchors.horizontalCenter: parent.left
                    anchors.horizontalCenterOffset: panel.width / 4
                    anchors.verticalCenter: inner.bottom
                    anchors.verticalCenterOffset: (panel.height - inner.y - inner.height) / 2
                    width: 250 / 1344 * page.pageHeight
                    height: 100 / 1344 * page.pageHeight
                    border.color: "red"
                    text: "Reset"
                    fontColor: "white"
                    fontFamily: GuiSettings.fontSettings.normalFamily
                    fontPixelSize: GuiSettings.fontSettings.largePixelSize
                    onPressedSignal: page.reset()
                }

                StandardButton {
                    id: loadButton
                    objectName: "loadSettingsButton"
                    anchors.horizontalCenter: parent.left
                    anchors.horizontalCenterOffset: 3 * panel.width / 4
                    anchors.verticalCenter: resetButton.verticalCenter
                    width: resetButton.width
                    height: resetButton.height
                    enabled: page.chosenName !== ""
                    opacity: enabled ? 1 : 0.5
                    border.color: enabled ? "red" : "lightgrey"
                    text: "Load Settings"
                    fontColor: "white"
                    fontFamily: GuiSettings.fontSettings.normalFamily
                    fontPixelSize: GuiSettings.fontSettings.largePixelSize
                    onPressedSignal: page.load()
                }
            }

            StandardButton {
                id: backButton
                objectName: "previousSettingsBackButton"
                anchors.horizontalCenter: parent.left
                anchors.horizontalCenterOffset: panel.x / 2
                anchors.verticalCenter: parent.bottom
                anchors.verticalCenterOffset: -(parent.height - panel.y - panel.height) / 2
                width: 200 / 1344 * page.pageHeight
                height: 100 / 1344 * page.pageHeight
                border.color: "yellow"
                text: "Back"
                fontColor: "white"
                fontFamily: GuiSettings.fontSettings.normalFamily
                fontPixelSize: GuiSettings.fontSettings.largePixelSize
                onPressedSignal: page.visible = false
            }
        }
    }
}
