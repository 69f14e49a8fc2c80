import QtQuick
import GuiSettingsSingleton 1.0

// The button column of the show page: "From local" (Recall, Share), "To local" (Store
// New), "Existing local Show" (Overwrite, Delete) and "To current state" (New...), in
// cells of a sixth of its height, each caption above its first button. The save-only
// form keeps "To local" and "Existing local Show" alone, in cells of a third.
Item {
    id: root

    // The show page, whose state and actions the buttons follow.
    property var page: null
    readonly property bool saveOnly: page ? page.saveOnlyMode : false
    readonly property real cell: height / (saveOnly ? 3 : 6)
    readonly property real shownButtonWidth: page ? Math.min(page.buttonWidth, width - 2 * page.horizontalGap) : 0
    readonly property real shownButtonHeight: page ? Math.min(page.buttonHeight, 0.7 * cell) : 0
    readonly property bool selected: page ? page.bShowSelected : false

    component Caption: Text {
        anchors.horizontalCenter: parent.horizontalCenter
        color: "white"
        font.family: GuiSettings.fontSettings.normalFamily
        font.pixelSize: GuiSettings.fontSettings.normalPixelSize
    }

    component ShowButton: SceneActionButton {
        anchors.horizontalCenter: parent.horizontalCenter
        width: root.shownButtonWidth
        height: root.shownButtonHeight
        radius: root.page ? root.page.cornerRadius : 0
        opacity: enabled ? 1 : 0.5
    }

    Caption {
        objectName: "fromLocalCaption"
        y: 0
        visible: !root.saveOnly
        text: "From local"
    }
    ShowButton {
        objectName: "recallButton"
        y: 0.25 * root.cell
        visible: !root.saveOnly
        label: "Recall"
        icon: "qrc:/GoIcon"
        activeBorderColor: "lime"
        enabled: root.selected
        onActivated: root.page.askRecall()
    }
    ShowButton {
        id: shareButton
        objectName: "shareButton"
        y: 1.1 * root.cell
        // Sharing is offered where the platform has a share facility; the desktop has none.
        visible: !root.saveOnly && !GuiSettings.desktopMode
        label: "Share"
        icon: "qrc:/ShareIcon"
        activeBorderColor: "lime"
        enabled: root.selected
        onActivated: root.page.share(shareButton)
    }

    Caption {
        objectName: "toLocalCaption"
        y: root.saveOnly ? 0 : 2 * root.cell
        text: "To local"
    }
    ShowButton {
        objectName: "storeNewButton"
        y: (root.saveOnly ? 0.3 : 2.25) * root.cell
        label: "Store New"
        icon: "qrc:/SaveIcon"
        activeBorderColor: "yellow"
        enabled: root.page ? root.page.workingDirIsValid : false
        onActivated: root.page.storeNew()
    }

    Caption {
        objectName: "existingCaption"
        y: (root.saveOnly ? 1.3 : 3.1) * root.cell
        text: "Existing local Show"
    }
    ShowButton {
        objectName: "overwriteButton"
        y: (root.saveOnly ? 1.6 : 3.35) * root.cell
        label: "Overwrite"
        icon: "qrc:/OverwriteIcon"
        activeBorderColor: "yellow"
        enabled: root.selected
        onActivated: root.page.askOverwrite()
    }
    ShowButton {
        objectName: "deleteButton"
        y: 4.15 * root.cell
        visible: !root.saveOnly
        label: "Delete"
        icon: "qrc:/DeleteIcon"
        activeBorderColor: "red"
        enabled: root.selected
        onActivated: root.page.askDelete()
    }

    Caption {
        objectName: "currentStateCaption"
        y: 5 * root.cell
        visible: !root.saveOnly
        text: "To current state"
    }
    ShowButton {
        objectName: "newButton"
        y: 5.25 * root.cell
        visible: !root.saveOnly
        label: "New..."
        icon: "qrc:/NewDocIcon"
        activeBorderColor: "cyan"
        onActivated: root.page.openTemplates()
    }
}
