import QtQuick
import OvQml 1.0
import ConnectionInterfaceSingleton 1.0
import GuiSettingsSingleton 1.0

// The cue list editor: the scenes on the left, the console's cue list on the right, and
// between them the commands that build the list. Every command needs the cue-list
// permission.
Item {
    id: page

    property real widthScalingFactor: 1.0
    property real heightScalingFactor: 1.0
    property real cornerRadius: 10
    property real horizontalGap: 10
    property real verticalGap: 10
    property real buttonWidth: 220 * widthScalingFactor
    property real buttonHeight: 100 * heightScalingFactor

    readonly property var manager: ConnectionInterface.sceneManager
    readonly property var scenes: manager ? manager.filteredSceneMenuModel.items : null
    readonly property var cues: manager ? manager.filteredCueMenuModel.items : null
    readonly property int cueCount: cues ? cues.count : 0
    readonly property int sceneRow: manager ? manager.cueEditorSceneIndex : -1
    readonly property int cueRow: manager ? manager.cueEditorCueIndex : -1
    readonly property var selectedScene: scenes && sceneRow >= 0 && sceneRow < scenes.count ? scenes.get(sceneRow) : null

    function inSceneRange(value) {
        const from = manager ? manager.sceneFrom : 0xFFFF
        const to = manager ? manager.sceneTo : 0xFFFF
        return (from === 0xFFFF || value >= from) && (to === 0xFFFF || value <= to)
    }

    PermissionGate { id: cuePermission; requiredPermission: QtUserPermissionManager.USER_PERMISSION_CUELIST_MODIFY }
    PermissionGate { id: storePermission; requiredPermission: QtUserPermissionManager.USER_PERMISSION_SCENE_STORE }
    PermissionGate { id: modifyPermission; requiredPermission: QtUserPermissionManager.USER_PERMISSION_SCENE_MODIFY }

    Component {
        id: confirmation
        TwoButtonAutoClosingPopupDialog {
            line1Text: "Cue List"
            line2Text: "Remove all cues from Cue List?"
            showManager: ConnectionInterface.showManager !== undefined ? ConnectionInterface.showManager : null
            onClosed: (right) => {
                if (right && page.manager)
                    page.manager.removeAllCues()
                closePopup()
            }
        }
    }

    Component {
        id: renumberDialog
        CueRenumberDialog {
            // Renumbering is gated like storing a scene.
            permissionGate: page.selectedScene && page.selectedScene.type !== SceneManager.EMPTY ? modifyPermission
                                                                                                   : storePermission
        }
    }

    readonly property real middleWidth: buttonWidth + 4 * horizontalGap
    readonly property real sideWidth: (width - middleWidth) / 2

    TitledPanel {
        id: scenePanel
        objectName: "allScenesPanel"
        title: "All Scenes"
        width: page.sideWidth
        height: parent.height
        radius: page.cornerRadius

        TZListBox {
            objectName: "sceneList"
            anchors.fill: parent
            anchors.topMargin: scenePanel.titleHeight
            model: page.scenes
            emptyMessage: ""
            everyRowActive: true
            currentIndex: page.sceneRow
            delegate: SceneListRow { heightScalingFactor: page.heightScalingFactor }
            onActionClick: (row) => { if (page.manager) page.manager.cueEditorSceneIndex = row }
        }
    }

    Column {
        id: commands
        x: page.sideWidth + 2 * page.horizontalGap
        width: page.buttonWidth
        anchors.verticalCenter: parent.verticalCenter
        spacing: page.verticalGap

        SceneActionButton {
            objectName: "addButton"
            width: page.buttonWidth; height: page.buttonHeight; radius: page.cornerRadius
            label: "Add >"
            activeBorderColor: "yellow"
            enabled: page.selectedScene !== null && page.selectedScene.type !== SceneManager.EMPTY && page.cueCount < 300
            permitted: cuePermission.hasPermission
            blockedText: cuePermission.noPermissionText
            onActivated: page.manager.insertCue(page.sceneRow, Math.max(0, page.cueRow))
        }
        Row {
            spacing: page.horizontalGap
            SceneActionButton {
                objectName: "upButton"
                width: (page.buttonWidth - page.horizontalGap) / 2; height: page.buttonHeight; radius: page.cornerRadius
                icon: "qrc:/UpArrowIcon"
                enabled: page.cueRow > 0
                permitted: cuePermission.hasPermission
                blockedText: cuePermission.noPermissionText
                onActivated: page.manager.moveCueUp(page.cueRow)
            }
            SceneActionButton {
                objectName: "downButton"
                width: (page.buttonWidth - page.horizontalGap) / 2; height: page.buttonHeight; radius: page.cornerRadius
                icon: "qrc:/DownArrowIcon"
                enabled: page.cueRow >= 0 && page.cueRow < page.cueCount - 1
                permitted: cuePermission.hasPermission
                blockedText: cuePermission.noPermissionText
                onActivated: page.manager.moveCueDown(page.cueRow)
            }
        }
        SceneActionButton {
            objectName: "removeButton"
            width: page.buttonWidth; height: page.buttonHeight; radius: page.cornerRadius
            label: "< Remove"
            activeBorderColor: "red"
            enabled: page.cueCount > 0
            permitted: cuePermission.hasPermission
            blockedText: cuePermission.noPermissionText
            onActivated: page.manager.removeCue(Math.max(0, page.cueRow))
        }
    }

    TitledPanel {
        id: cuePanel
        objectName: "cueListPanel"
        title: "Cue List"
        anchors.right: parent.right
        width: page.sideWidth
        height: parent.height - 2 * page.buttonHeight
        radius: page.cornerRadius

        TZListBox {
            objectName: "cueList"
            anchors.fill: parent
            anchors.topMargin: cuePanel.titleHeight
            model: page.cues
            emptyMessage: ""
            currentIndex: page.cueRow
            function isEnabled(index) {
                const entry = page.cues ? page.cues.get(index) : null
                return entry ? page.inSceneRange(entry.value) : false
            }
            delegate: SceneListRow { cueMode: true; heightScalingFactor: page.heightScalingFactor }
            onActionClick: (row) => { if (page.manager) page.manager.cueEditorCueIndex = row }
        }
    }

    Row {
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        width: page.sideWidth
        height: page.buttonHeight * 1.5
        spacing: page.horizontalGap
        layoutDirection: Qt.RightToLeft

        SceneActionButton {
            objectName: "renumberButton"
            anchors.verticalCenter: parent.verticalCenter
            width: page.buttonWidth; height: page.buttonHeight; radius: page.cornerRadius
            label: "Renumber"
            activeBorderColor: "#3399FF"
            enabled: page.cueCount > 0
            permitted: cuePermission.hasPermission
            blockedText: cuePermission.noPermissionText
            onActivated: if (typeof popupMgr !== "undefined" && popupMgr) popupMgr.createPopup(renumberDialog, {})
        }
        SceneActionButton {
            objectName: "removeAllButton"
            anchors.verticalCenter: parent.verticalCenter
            width: page.buttonWidth; height: page.buttonHeight; radius: page.cornerRadius
            label: "< Remove All"
            activeBorderColor: "red"
            enabled: page.cueCount > 0
            permitted: cuePermission.hasPermission
            blockedText: cuePermission.noPermissionText
            onActivated: if (typeof popupMgr !== "undefined" && popupMgr) popupMgr.createPopup(confirmation, { state: "shown" })
        }
    }
}
