import QtQuick
import GuiSettingsSingleton 1.0

// "New Show Template": a picker of the show manager's built-in show types, on the
// current offline model at first, and "Create New", which hands the chosen row over.
Item {
    id: root

    property var typesModel: null
    readonly property alias picker: picker
    readonly property real wf: GuiSettings.widthScalingFactor
    readonly property real hf: GuiSettings.heightScalingFactor

    signal createRequested(int index)

    function closePopup() {
        if (parent && typeof parent.closePopup === "function")
            parent.closePopup()
    }

    anchors.fill: parent

    MouseArea {
        anchors.fill: parent
        onReleased: root.closePopup()
    }

    ShowRecallObserver {
        onRecallStart: root.closePopup()
    }

    Rectangle {
        id: panel
        objectName: "templatePanel"
        anchors.centerIn: parent
        width: 550 * root.wf
        height: 680 * root.hf
        border.color: "black"
        border.width: 2 * root.wf
        radius: 10 * root.wf
        gradient: Gradient {
            GradientStop { position: 0.0; color: "#4D4E4E" }
            GradientStop { position: 1.0; color: "#2a2a2a" }
        }

        // Presses on the panel stay on it.
        MouseArea {
            anchors.fill: parent
        }

        Text {
            id: title
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: parent.top
            anchors.topMargin: 20 * root.hf
            text: "New Show Template"
            color: "white"
            font.family: GuiSettings.fontSettings.normalFamily
            font.pixelSize: GuiSettings.fontSettings.largePixelSize
        }

        PickerList {
            id: picker
            objectName: "templatePicker"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: title.bottom
            anchors.topMargin: 20 * root.hf
            width: 280 * root.wf
            height: 420 * root.hf
            itemHeight: height / 5
            menuModel: root.typesModel
            selectionColor: "white"
            transitionColorNear: "#C8C8C8"
            transitionColorFar: "#9A9A9A"
            fontPixelSize: GuiSettings.fontSettings.largePixelSize
        }

        StandardButton {
            objectName: "createNewButton"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 30 * root.hf
            width: 170 * root.wf
            height: 100 * root.hf
            radius: 10 * root.wf
            text: "Create New"
            fontColor: "white"
            fontFamily: GuiSettings.fontSettings.normalFamily
            fontPixelSize: GuiSettings.fontSettings.normalPixelSize
            onPressedSignal: {
                root.createRequested(picker.currentIndex)
                root.closePopup()
            }
        }
    }
}
