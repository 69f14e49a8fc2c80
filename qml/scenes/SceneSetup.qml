import QtQuick
import OvQml 1.0
import ConnectionInterfaceSingleton 1.0
import PersistentLocalSettingsSingleton 1.0
import GuiSettingsSingleton 1.0

// The scene manager page: the scene list (or the cue list), the name of the chosen
// scene, and the Recall and Modify panels. The chosen row is the console's next scene.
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
    readonly property var connection: ConnectionInterface.connectionManager ? ConnectionInterface.connectionManager.normalConnection
                                                                           : null
    readonly property bool cueMode: manager ? manager.cueListActive : false
    readonly property var listModel: !manager ? null : cueMode ? manager.filteredCueMenuModel.items
                                                               : manager.filteredSceneMenuModel.items

    // The row under the list's cursor and what the actions need of it.
    readonly property int currentRow: list.currentIndex
    readonly property var currentEntry: listModel && currentRow >= 0 && currentRow < listModel.count
                                        ? listModel.get(currentRow) : null
    readonly property bool rowSelected: currentRow !== -1 && currentEntry !== null
    readonly property bool selectionValid: rowSelected && currentEntry.type !== SceneManager.EMPTY
    readonly property bool selectionEnabled: rowSelected && (!cueMode || inSceneRange(currentEntry.value))
    readonly property int selectedSlot: !rowSelected ? -1 : cueMode ? currentEntry.value
                                                                   : manager.typeIndexFromListIndex(currentRow)
    readonly property string selectedName: selectionValid ? currentEntry.buttonText : ""
    readonly property bool validAndEnabled: selectionValid && selectionEnabled

    // The slot and name of the last action, for its confirmation.
    property int cachedSlot: -1
    property string cachedName: ""
    readonly property string cachedLabel: (cachedSlot + 1) + ") " + cachedName
    property var recallFilterPopup: null

    function inSceneRange(value) {
        if (!manager)
            return true
        const from = manager.sceneFrom
        const to = manager.sceneTo
        return (from === 0xFFFF || value >= from) && (to === 0xFFFF || value <= to)
    }

    function cacheSelection() {
        cachedSlot = selectedSlot
        cachedName = selectedName
    }

    function confirm(title, action, onOk) {
        if (typeof popupMgr === "undefined" || !popupMgr)
            return
        popupMgr.createPopup(confirmation, {
            line1Text: title,
            line2Text: "This will " + action + " scene:<br>" + cachedLabel + "<br><br>Continue?",
            onOk: onOk,
            state: "shown"
        })
    }

    // The list follows the console's next scene.
    function syncListToNextScene() {
        if (!manager)
            return
        list.currentIndex = manager.listIndexFromActiveIndex(manager.nextActiveIndex)
    }

    function store() {
        cacheSelection()
        const result = manager.storeScene(cachedSlot, cachedName, false)
        if (result === SceneManager.EXISTS) {
            confirm("Overwrite Scene", "overwrite", () => manager.storeScene(page.cachedSlot, page.cachedName, true))
        } else if (result !== 0) {
            console.log("storeScene result:", result)
        }
    }

    function showItemOptions(row) {
        if (cueMode || !manager || typeof mainPage === "undefined" || !mainPage)
            return
        const slot = manager.typeIndexFromListIndex(row)
        const entry = listModel.get(row)
        const stored = entry && entry.type !== SceneManager.EMPTY
        const descriptor = {
            title: "Scene " + (slot + 1),
            channelIndex: slot,
            copyPasteReset: {
                cprType: CopyPasteResetDriver.CPR_TYPE_SCENE,
                canCopy: true,
                canPaste: true,
                canReset: true,
                copyConfirm: () => true,
                pasteConfirm: () => {
                    if (!stored) {
                        ConnectionInterface.copyPasteResetDriver.paste(CopyPasteResetDriver.CPR_TYPE_SCENE, slot)
                        return false
                    }
                    page.cachedSlot = slot
                    page.cachedName = entry.buttonText
                    page.confirm("Overwrite Scene", "overwrite", () => {
                        page.showTitleMessage("Pasted Scene " + (slot + 1))
                        ConnectionInterface.copyPasteResetDriver.paste(CopyPasteResetDriver.CPR_TYPE_SCENE, slot)
                    })
                    return false
                },
                resetConfirm: () => {
                    page.cachedSlot = slot
                    page.cachedName = entry ? entry.buttonText : ""
                    page.confirm("Delete Scene", "delete", () => {
                        page.showTitleMessage("Reset Scene " + (slot + 1))
                        ConnectionInterface.copyPasteResetDriver.reset(CopyPasteResetDriver.CPR_TYPE_SCENE, slot)
                    })
                    return false
                }
            }
        }
        mainPage.showItemOptionsDialog(descriptor, {})
    }

    function showTitleMessage(text) {
        if (typeof titleBar !== "undefined" && titleBar)
            titleBar.showInformationMessage(text)
    }

    // Shown, the page reads the mode and the console's next scene again; a page made
    // when first shown reads them as it is made.
    function readConsoleChoice() {
        tabs.currentIndex = cueMode ? 1 : 0
        syncListToNextScene()
    }

    onVisibleChanged: if (visible) readConsoleChoice()
    Component.onCompleted: if (visible) readConsoleChoice()

    Connections {
        target: page.manager
        function onNextActiveIndexChanged() { page.syncListToNextScene() }
        function onCueListActiveChanged() {
            tabs.currentIndex = page.cueMode ? 1 : 0
            page.syncListToNextScene()
        }
    }
    Connections {
        target: page.listModel
        function onCountChanged() { page.syncListToNextScene() }
    }

    PermissionGate { id: recallPermission; requiredPermission: QtUserPermissionManager.USER_PERMISSION_SCENE_RECALL }
    PermissionGate { id: storePermission; requiredPermission: QtUserPermissionManager.USER_PERMISSION_SCENE_STORE }
    PermissionGate { id: modifyPermission; requiredPermission: QtUserPermissionManager.USER_PERMISSION_SCENE_MODIFY }
    PermissionGate { id: cuePermission; requiredPermission: QtUserPermissionManager.USER_PERMISSION_CUELIST_MODIFY }

    // Store needs the modify permission over a stored scene and the store permission on an empty slot.
    readonly property var storeGate: selectionValid ? modifyPermission : storePermission

    Component {
        id: confirmation
        TwoButtonAutoClosingPopupDialog {
            property var onOk: null
            showManager: ConnectionInterface.showManager !== undefined ? ConnectionInterface.showManager : null
            onClosed: (right) => {
                if (right && onOk)
                    onOk()
                closePopup()
            }
        }
    }

    Item {
        id: listColumn
        x: 0
        width: parent.width - recallColumn.width - page.horizontalGap
        height: parent.height

        HorizontalSelectionList {
            id: tabs
            objectName: "modeTabs"
            width: parent.width
            height: 70 * page.heightScalingFactor
            itemHeight: height
            itemWidth: width / Math.max(1, count)
            model: page.connection && !page.connection.isOffline ? [{ buttonText: "All Scenes" }, { buttonText: "Cue List" }]
                                                                : [{ buttonText: "All Scenes" }]
            currentIndex: page.cueMode ? 1 : 0
            onPressed: {
                const wanted = currentIndex === 1
                if (page.manager && page.manager.cueListActive !== wanted)
                    page.manager.cueListActive = wanted
            }
        }

        TextEditBox {
            id: nameBox
            objectName: "nameBox"
            anchors.top: tabs.bottom
            anchors.topMargin: page.verticalGap
            width: parent.width
            height: page.height / 12
            boxText: page.selectedName
            maxLen: 16
            dialogText: "Enter scene name:"
            enabled: page.rowSelected && page.selectionEnabled
                     && (page.selectionValid ? modifyPermission.hasPermission : storePermission.hasPermission)
            onPressedSignal: {
                const gate = page.selectionValid ? modifyPermission : storePermission
                if (page.rowSelected && !gate.hasPermission && typeof mainPage !== "undefined" && mainPage)
                    mainPage.userPermissionBlocked(gate.noPermissionText)
                else
                    page.cacheSelection()
            }
            onBoxTextAccepted: (text) => page.manager.renameScene(text, page.cachedSlot)
        }

        TZListBox {
            id: list
            objectName: "sceneList"
            anchors.top: nameBox.bottom
            anchors.topMargin: page.verticalGap
            anchors.bottom: parent.bottom
            width: parent.width
            model: page.listModel
            emptyMessage: ""
            everyRowActive: !page.cueMode
            delegateHeight: Math.floor(height / 10)
            listView.highlightMoveDuration: 100
            function isEnabled(index) {
                if (!page.cueMode)
                    return true
                const entry = page.listModel ? page.listModel.get(index) : null
                return entry ? page.inSceneRange(entry.value) : false
            }
            delegate: SceneListRow {
                cueMode: page.cueMode
                heightScalingFactor: page.heightScalingFactor
            }
            onActionClick: (row) => {
                if (page.manager)
                    page.manager.setNextActiveIndex(page.manager.typeIndexFromListIndex(row))
            }
            onActionRightClick: (row) => page.showItemOptions(row)
            onActionDoubleClick: (row) => {
                if (PersistentLocalSettings.doubleClickMenu && PersistentLocalSettings.doubleClickMenu.value)
                    page.showItemOptions(row)
            }
        }
    }

    Item {
        id: recallColumn
        objectName: "actionColumn"
        anchors.right: parent.right
        width: parent.width / 2.62
        height: parent.height

        TitledPanel {
            id: recallPanel
            objectName: "recallPanel"
            title: "Recall"
            width: parent.width
            height: parent.height / 2 - page.verticalGap / 2
            radius: page.cornerRadius

            Grid {
                anchors.fill: parent
                anchors.topMargin: recallPanel.titleHeight
                columns: 2
                readonly property real cellWidth: width / 2
                readonly property real cellHeight: height / 2

                Item {
                    width: parent.cellWidth; height: parent.cellHeight
                    SceneActionButton {
                        objectName: "goButton"
                        anchors.centerIn: parent
                        width: page.buttonWidth; height: page.buttonHeight; radius: page.cornerRadius
                        label: "Go"
                        icon: "qrc:/GoIcon"
                        activeBorderColor: "lime"
                        enabled: page.validAndEnabled
                        permitted: recallPermission.hasPermission
                        blockedText: recallPermission.noPermissionText
                        onActivated: {
                            page.cacheSelection()
                            page.confirm("Recall Scene", "recall", () => page.manager.recallScene(page.cachedSlot))
                        }
                    }
                }

                Item {
                    width: parent.cellWidth; height: parent.cellHeight
                    Text {
                        id: autoLabel
                        anchors.horizontalCenter: parent.horizontalCenter
                        anchors.bottom: autoButton.top
                        anchors.bottomMargin: page.verticalGap
                        text: "Auto Increment"
                        color: "white"
                        font.family: GuiSettings.fontSettings.normalFamily
                        font.pixelSize: GuiSettings.fontSettings.normalPixelSize
                    }
                    StandardButton {
                        id: autoButton
                        objectName: "autoIncrementButton"
                        anchors.centerIn: parent
                        anchors.verticalCenterOffset: autoLabel.height / 2
                        width: page.buttonWidth / 2; height: page.buttonHeight / 2; radius: page.cornerRadius
                        text: page.manager && page.manager.autoIncrement ? "On" : "Off"
                        fontFamily: GuiSettings.fontSettings.normalFamily
                        fontPixelSize: GuiSettings.fontSettings.normalPixelSize
                        onPressedSignal: if (page.manager) page.manager.autoIncrement = !page.manager.autoIncrement
                    }
                }

                Item {
                    width: parent.cellWidth; height: parent.cellHeight
                    SceneActionButton {
                        objectName: "recallFilterButton"
                        anchors.centerIn: parent
                        width: page.buttonWidth; height: page.buttonHeight; radius: page.cornerRadius
                        label: "Recall Filter"
                        icon: "qrc:/FilterIcon"
                        activeBorderColor: "#3399FF"
                        enabled: page.validAndEnabled
                        onActivated: page.openRecallFilter()
                    }
                }

                Item {
                    width: parent.cellWidth; height: parent.cellHeight
                    Text {
                        id: fadeLabel
                        anchors.horizontalCenter: parent.horizontalCenter
                        anchors.bottom: fade.top
                        anchors.bottomMargin: page.verticalGap
                        text: "Crossfade Time"
                        color: "white"
                        font.family: GuiSettings.fontSettings.normalFamily
                        font.pixelSize: GuiSettings.fontSettings.normalPixelSize
                    }
                    SceneCrossfadeControl {
                        id: fade
                        objectName: "crossfadeControl"
                        anchors.centerIn: parent
                        anchors.verticalCenterOffset: fadeLabel.height / 2
                        width: page.buttonWidth / 2 * 1.5; height: page.buttonHeight / 2; radius: page.cornerRadius
                        heightScalingFactor: page.heightScalingFactor
                        crossFade: page.currentEntry && page.currentEntry.crossFade !== undefined ? page.currentEntry.crossFade : 0
                        enabled: page.validAndEnabled
                        permitted: modifyPermission.hasPermission
                        blockedText: modifyPermission.noPermissionText
                        onCrossFadeEdited: (value) => page.manager.setCrossFade(page.currentRow, value)
                    }
                }
            }
        }

        TitledPanel {
            id: modifyPanel
            objectName: "modifyPanel"
            title: "Modify"
            anchors.bottom: parent.bottom
            width: parent.width
            height: parent.height / 2 - page.verticalGap / 2
            radius: page.cornerRadius

            Grid {
                anchors.fill: parent
                anchors.topMargin: modifyPanel.titleHeight
                columns: 2
                readonly property real cellWidth: width / 2
                readonly property real cellHeight: height / 2

                Item {
                    width: parent.cellWidth; height: parent.cellHeight
                    SceneActionButton {
                        objectName: "storeButton"
                        anchors.centerIn: parent
                        width: page.buttonWidth; height: page.buttonHeight; radius: page.cornerRadius
                        label: "Store"
                        icon: "qrc:/SaveIcon"
                        activeBorderColor: "yellow"
                        enabled: page.selectionEnabled
                        permitted: page.storeGate.hasPermission
                        blockedText: page.storeGate.noPermissionText
                        onActivated: page.store()
                    }
                }

                Item {
                    width: parent.cellWidth; height: parent.cellHeight
                    SceneActionButton {
                        objectName: "deleteButton"
                        anchors.centerIn: parent
                        width: page.buttonWidth; height: page.buttonHeight; radius: page.cornerRadius
                        label: "Delete"
                        icon: "qrc:/DeleteIcon"
                        activeBorderColor: "red"
                        enabled: page.validAndEnabled
                        permitted: modifyPermission.hasPermission
                        blockedText: modifyPermission.noPermissionText
                        onActivated: {
                            page.cacheSelection()
                            page.confirm("Delete Scene", "delete", () => page.manager.deleteScene(page.cachedSlot))
                        }
                    }
                }

                Item {
                    width: parent.cellWidth; height: parent.cellHeight
                    SceneActionButton {
                        objectName: "addCueButton"
                        visible: page.cueMode
                        anchors.centerIn: parent
                        width: page.buttonWidth; height: page.buttonHeight; radius: page.cornerRadius
                        label: "Add New"
                        icon: "qrc:/SaveIcon"
                        activeBorderColor: "yellow"
                        enabled: page.selectionEnabled || (page.listModel !== null && page.listModel.count === 0)
                        permitted: cuePermission.hasPermission
                        blockedText: cuePermission.noPermissionText
                        onActivated: page.manager.addCue(Math.max(0, page.currentRow))
                    }
                }

                Item {
                    width: parent.cellWidth; height: parent.cellHeight
                    SceneActionButton {
                        objectName: "removeCueButton"
                        visible: page.cueMode
                        anchors.centerIn: parent
                        width: page.buttonWidth; height: page.buttonHeight; radius: page.cornerRadius
                        label: "Remove"
                        icon: "qrc:/CloseIcon"
                        iconScale: 0.2 / 0.45
                        activeBorderColor: "red"
                        enabled: page.rowSelected
                        permitted: cuePermission.hasPermission
                        blockedText: cuePermission.noPermissionText
                        onActivated: page.manager.removeCue(page.currentRow)
                    }
                }
            }
        }
    }

    Component {
        id: recallFilterComponent
        SceneRecallFilter {
            widthScalingFactor: page.widthScalingFactor
            heightScalingFactor: page.heightScalingFactor
            cornerRadius: page.cornerRadius
            horizontalGap: page.horizontalGap
            verticalGap: page.verticalGap
            onClosed: page.closeRecallFilter()
        }
    }

    function openRecallFilter() {
        const filters = ConnectionInterface.sceneFilterManager ? ConnectionInterface.sceneFilterManager.sceneFilterDrivers : null
        if (!filters || typeof popupMgr === "undefined" || !popupMgr)
            return
        cacheSelection()
        filters.setSceneIndex(selectedSlot)
        recallFilterPopup = popupMgr.createPopup(recallFilterComponent, { sceneName: cachedLabel })
    }

    function closeRecallFilter() {
        const filters = ConnectionInterface.sceneFilterManager ? ConnectionInterface.sceneFilterManager.sceneFilterDrivers : null
        if (filters)
            filters.commitChanges()
        if (recallFilterPopup !== null && typeof popupMgr !== "undefined" && popupMgr)
            popupMgr.destroyPopupById(recallFilterPopup)
        recallFilterPopup = null
    }

    Connections {
        target: ConnectionInterface.sceneFilterManager ? ConnectionInterface.sceneFilterManager.sceneFilterDrivers : null
        function onIndexOutOfRange() {
            if (page.recallFilterPopup !== null && typeof popupMgr !== "undefined" && popupMgr)
                popupMgr.destroyPopupById(page.recallFilterPopup)
            page.recallFilterPopup = null
        }
    }
}
