import QtQuick
import GuiSettingsSingleton 1.0

// The console model the offline editor simulates: a picker of the models, and Apply and
// Cancel while a choice is pending. Applying asks first: the patching of sockets the
// other model does not have is lost.
Rectangle {
    id: root

    // The editor settings (offlineBoxIdMenuModel, changeIsPendingOfflineBoxId,
    // applyPendingOfflineBoxId, cancelPendingOfflineBoxId); null shows an empty box.
    property var editorSettings: null
    property real cornerRadius: 10
    property int horizontalGap: 10
    property int verticalGap: 10
    property int buttonHeight: 70
    property int buttonWidth: 200
    readonly property bool pending: editorSettings ? editorSettings.changeIsPendingOfflineBoxId === true : false
    readonly property alias picker: picker
    readonly property alias applyButton: applyButton
    readonly property alias cancelButton: cancelButton

    function apply() {
        if (typeof popupMgr === "undefined" || !popupMgr || !editorSettings)
            return
        const settings = editorSettings
        popupMgr.createPopup(confirmation, {
            line1Text: "Change offline TZ Model",
            line2Text: "Patching will be lost for sockets that don't exist on the selected model.Continue?",
            onOk: () => settings.applyPendingOfflineBoxId(),
            state: "shown"
        })
    }

    color: "transparent"
    border.color: "white"
    border.width: 1
    radius: root.cornerRadius

    Component {
        id: confirmation
        ConfirmationPopup {}
    }

    Text {
        id: title
        objectName: "modelBoxTitle"
        anchors.top: parent.top
        anchors.topMargin: root.verticalGap
        anchors.horizontalCenter: parent.horizontalCenter
        text: "TZ Model"
        color: "white"
        font.family: GuiSettings.fontSettings.normalFamily
        font.pixelSize: GuiSettings.fontSettings.largePixelSize
    }

    Rectangle {
        id: pickerFrame
        anchors.top: title.bottom
        anchors.topMargin: root.verticalGap
        anchors.left: parent.left
        anchors.leftMargin: root.horizontalGap
        width: parent.width / 2
        height: 3 * root.buttonHeight + 2 * border.width
        color: "transparent"
        border.color: "white"
        border.width: 2
        radius: root.cornerRadius

        PickerList {
            id: picker
            objectName: "modelPicker"
            anchors.fill: parent
            anchors.margins: parent.border.width
            color: "transparent"
            border.width: 0
            menuModel: root.editorSettings ? root.editorSettings.offlineBoxIdMenuModel : null
            itemHeight: root.buttonHeight
            fontPixelSize: GuiSettings.fontSettings.largePixelSize
            // Light on the dark panel: the models beside the chosen one stay readable.
            selectionColor: "white"
            transitionColorNear: "#C8C8C8"
            transitionColorFar: "#9A9A9A"
        }
    }

    Column {
        anchors.left: pickerFrame.right
        anchors.right: parent.right
        anchors.verticalCenter: pickerFrame.verticalCenter
        anchors.leftMargin: root.horizontalGap
        anchors.rightMargin: root.horizontalGap
        spacing: root.verticalGap

        StandardButton {
            id: applyButton
            objectName: "modelApplyButton"
            width: Math.min(parent.width, root.buttonWidth)
            height: root.buttonHeight
            radius: root.cornerRadius
            enabled: root.pending
            opacity: enabled ? 1 : 0.5
            text: "Apply"
            fontColor: "white"
            fontFamily: GuiSettings.fontSettings.normalFamily
            fontPixelSize: GuiSettings.fontSettings.normalPixelSize
            onPressedSignal: root.apply()
        }

        StandardButton {
            id: cancelButton
            objectName: "modelCancelButton"
            width: applyButton.width
            height: root.buttonHeight
            radius: root.cornerRadius
            enabled: root.pending
            opacity: enabled ? 1 : 0.5
            text: "Cancel"
            fontColor: "white"
            fontFamily: GuiSettings.fontSettings.normalFamily
            fontPixelSize: GuiSettings.fontSettings.normalPixelSize
            onPressedSignal: if (root.editorSettings) root.editorSettings.cancelPendingOfflineBoxId()
        }
    }

    Text {
        objectName: "modelBoxTip"
        anchors.top: pickerFrame.bottom
        anchors.topMargin: root.verticalGap
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: root.horizontalGap
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        text: "Selects TZ model simulated in offline mode"
        color: "white"
        font.family: GuiSettings.fontSettings.normalFamily
        font.pixelSize: GuiSettings.fontSettings.normalPixelSize
    }
}
