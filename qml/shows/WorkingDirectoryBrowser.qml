import QtQuick
import ConnectionInterfaceSingleton 1.0
import GuiSettingsSingleton 1.0

// The strip under the file pages: the working folder, or in orange that there is no
// valid one, and "Browse", which opens the folder dialog. Shown in desktop mode only.
Item {
    id: root
    objectName: "workingDirectoryBrowser"

    property string titleText: "Working directory"
    property real cornerRadius: 10 * GuiSettings.widthScalingFactor
    property real buttonWidth: GuiSettings.buttonWidth
    property real buttonHeight: GuiSettings.buttonHeight
    property var workingFS: ConnectionInterface.workingFSManager ?? null
    readonly property bool workingDirIsValid: workingFS ? workingFS.workingDirIsValid === true : false
    readonly property string shownText: workingDirIsValid ? String(workingFS.workingDirString)
                                                          : "Set valid working directory!"
    readonly property alias fileDialog: fileDialog

    visible: GuiSettings.desktopMode

    FileDialogItem {
        id: fileDialog
        objectName: "workingFolderDialog"
    }

    Text {
        id: caption
        objectName: "workingDirectoryCaption"
        text: root.titleText
        color: "white"
        font.family: GuiSettings.fontSettings.normalFamily
        font.pixelSize: GuiSettings.fontSettings.largePixelSize
    }

    Rectangle {
        id: frame
        objectName: "workingDirectoryFrame"
        anchors.top: caption.bottom
        anchors.left: parent.left
        anchors.right: browse.left
        anchors.rightMargin: root.cornerRadius
        height: root.buttonHeight
        radius: root.cornerRadius
        color: "transparent"
        border.color: "white"
        border.width: 1

        Text {
            objectName: "workingDirectoryText"
            anchors.fill: parent
            anchors.leftMargin: root.cornerRadius
            anchors.rightMargin: root.cornerRadius
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideMiddle
            text: root.shownText
            color: root.workingDirIsValid ? "white" : "orange"
            font.family: GuiSettings.fontSettings.normalFamily
            font.pixelSize: GuiSettings.fontSettings.normalPixelSize
        }

        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.RightButton
            onReleased: {
                if (root.workingDirIsValid && typeof mainPage !== "undefined" && mainPage)
                    mainPage.showRevealInExplorer(root.workingFS.workingDirString, true)
            }
        }
    }

    StandardButton {
        id: browse
        objectName: "browseButton"
        anchors.right: parent.right
        anchors.verticalCenter: frame.verticalCenter
        width: root.buttonWidth
        height: root.buttonHeight
        radius: root.cornerRadius
        text: "Browse"
        fontColor: "white"
        fontFamily: GuiSettings.fontSettings.normalFamily
        fontPixelSize: GuiSettings.fontSettings.normalPixelSize
        onPressedSignal: fileDialog.showDialog = true
    }
}
