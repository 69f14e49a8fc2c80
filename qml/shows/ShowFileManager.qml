import QtQuick
import ConnectionInterfaceSingleton 1.0
import GuiSettingsSingleton 1.0

// The show page: the shows of the working folder with recall, share, store, overwrite,
// delete, rename and a new show from a built-in template. Every file action first asks
// the show manager to look at the working folder again (the folder watcher can miss a
// change) and goes on only while it is valid. In save-only mode (after a pull from a
// console) the page only stores and overwrites.
Item {
    id: root
    objectName: "showFileManager"

    property real heightScalingFactor: 1.0
    property real widthScalingFactor: 1.0
    property real cornerRadius: 10
    property real horizontalGap: 10
    property real verticalGap: 10
    property real buttonWidth: 112
    property real buttonHeight: 70
    property real stdGuiItemWidth: 112
    property real stdGuiItemHeight: 70
    property bool saveOnlyMode: false
    property int lastStoreNewIndex: -1
    readonly property int showNameLenMax: 16

    // What the page binds to; null while it does not exist.
    property var showManager: ConnectionInterface.showManager ?? null
    property var workingFS: ConnectionInterface.workingFSManager ?? null
    property var connectionManager: ConnectionInterface.connectionManager ?? null
    property var sceneManager: ConnectionInterface.sceneManager ?? null
    property var libraryManager: ConnectionInterface.libraryManager ?? null
    readonly property bool workingDirIsValid: workingFS ? workingFS.workingDirIsValid === true : false
    readonly property var shows: showManager ? showManager.shows : null
    readonly property var showModel: shows ? shows.items : null
    readonly property int selectedIndex: shows ? shows.currentIndex : -1
    readonly property bool bShowSelected: showModel !== null && selectedIndex >= 0 && selectedIndex < showModel.count
    readonly property string selectedShowName: bShowSelected && showModel.get(selectedIndex)
                                               ? String(showModel.get(selectedIndex).buttonText) : ""
    readonly property real standardWidth: width / 3
    readonly property alias showList: list
    readonly property alias nameBox: nameBox

    function resetShowSelection() {
        if (shows)
            shows.currentIndex = -1
    }

    function folderStillValid() {
        if (showManager)
            showManager.evaluateWorkingShowDirIsValid()
        return workingDirIsValid
    }

    function popup(component, fields) {
        if (typeof popupMgr === "undefined" || !popupMgr)
            return -1
        return popupMgr.createPopup(component, fields)
    }

    function tell(title, text) {
        popup(resultAlert, { line1Text: title, line2Text: text, state: "shown" })
    }

    function ask(title, text, onOk) {
        popup(confirmation, { line1Text: title, line2Text: text, onOk: onOk, state: "shown" })
    }

    // "Failed to import: 2 scenes and 1 library"; empty when everything came in.
    function importFailureText() {
        const scenes = sceneManager ? sceneManager.lastImportFailureCount : 0
        const libraries = libraryManager ? libraryManager.lastImportFailureCount : 0
        if (scenes <= 0 && libraries <= 0)
            return ""
        let parts = []
        if (scenes > 0)
            parts.push(scenes + (scenes > 1 ? " scenes" : " scene"))
        if (libraries > 0)
            parts.push(libraries + (libraries > 1 ? " libraries" : " library"))
        return "Failed to import: " + parts.join(" and ")
    }

    function askRecall() {
        ask("Show", "All current settings, scenes and libraries will be overwritten.<br>Are you sure you want to proceed?",
            () => {
                if (!root.bShowSelected || !root.showManager)
                    return
                const result = root.showManager.recallShow(root.selectedIndex)
                const failures = result === 0 ? root.importFailureText() : ""
                root.tell(result < 0 ? "Show Recall Failed" : "Show Recall",
                          failures !== "" ? failures : root.showManager.stringFromShowResult(result))
            })
    }

    function share(button) {
        if (bShowSelected && showManager)
            showManager.shareShow(selectedIndex, button)
    }

    function storeNew() {
        if (!showManager)
            return
        const free = showManager.freeShowSlotAvailable()
        if (free !== 0) {
            tell("Show store failed", showManager.stringFromShowResult(free))
            return
        }
        if (!folderStillValid())
            return
        namePrompt.popupId = popup(nameDialog, { text: "", maximumLength: root.showNameLenMax,
                                                 dialogText: "Enter new show name:", caller: namePrompt })
    }

    function storeNamed(name) {
        if (!folderStillValid() || !showManager)
            return
        const result = showManager.saveCurrentShowToWorkingFolder(name)
        if (result < 0)
            tell("Show store failed", showManager.stringFromShowResult(result))
        else
            lastStoreNewIndex = result
    }

    function askOverwrite() {
        if (!folderStillValid())
            return
        ask("Overwrite Show contents", "Are you sure you want to continue?", () => {
            if (root.folderStillValid() && root.bShowSelected)
                root.showManager.overwriteShow(root.selectedIndex)
        })
    }

    function askDelete() {
        if (!folderStillValid())
            return
        ask("Delete Show", "Are you sure you want to continue?", () => {
            if (root.folderStillValid() && root.bShowSelected)
                root.showManager.deleteShow(root.selectedIndex)
        })
    }

    function rename(text) {
        if (folderStillValid() && bShowSelected)
            showManager.renameShow(text, selectedIndex)
    }

    function openTemplates() {
        if (showManager)
            popup(templatePopup, { typesModel: showManager.defaultShowTypes })
    }

    // The caller of the new show's name prompt.
    QtObject {
        id: namePrompt
        property int popupId: -1
        function okEnabledForText(text) { return true }
        function acceptEditedText(text) {
            if (typeof popupMgr !== "undefined" && popupMgr && popupId >= 0)
                popupMgr.destroyPopupById(popupId)
            popupId = -1
            root.storeNamed(text)
        }
    }

    Connections {
        target: root.showManager
        function onRebuiltShowModelSignal() {
            list.resetSelection()
            root.resetShowSelection()
            if (root.lastStoreNewIndex >= 0) {
                list.listView.positionViewAtIndex(root.lastStoreNewIndex, ListView.Contain)
                root.lastStoreNewIndex = -1
            }
        }
        function onBusyChanged() {
            if (typeof popupMgr === "undefined" || !popupMgr)
                return
            if (root.showManager.busy)
                popupMgr.createNamedPopup(busyNotice, "MainPageBlockingPopUp", { reason: root.showManager.busyReason })
            else
                popupMgr.destroyPopupByName("MainPageBlockingPopUp")
        }
    }

    Connections {
        target: root.connectionManager
        function onCleanupSignal() { root.lastStoreNewIndex = -1 }
    }

    Component { id: confirmation; ConfirmationPopup {} }
    Component { id: nameDialog; RenamePopupDialog {} }
    Component { id: busyNotice; ShowBusyNotice {} }
    Component {
        id: resultAlert
        AlertDialog {
            font.family: GuiSettings.fontSettings.normalFamily
            onClosed: closePopup()
        }
    }
    Component {
        id: templatePopup
        ShowTemplatePopup {
            onCreateRequested: (index) => root.ask("Current Show/Scene/Library changes will be lost.",
                                                   "Are you sure you want to continue?",
                                                   () => root.showManager.recallDefaultShow(index))
        }
    }

    ShowFileButtons {
        objectName: "showButtons"
        page: root
        anchors.verticalCenter: parent.verticalCenter
        width: root.standardWidth
        height: 0.9 * root.height
    }

    Item {
        id: nameColumn
        x: root.standardWidth
        width: root.standardWidth
        height: root.height

        Text {
            id: nameCaption
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: nameBox.top
            anchors.bottomMargin: root.verticalGap
            text: "Name (Touch to rename):"
            color: "white"
            font.family: GuiSettings.fontSettings.normalFamily
            font.pixelSize: GuiSettings.fontSettings.normalPixelSize
        }

        TextEditBox {
            id: nameBox
            objectName: "showNameBox"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 0.25 * parent.height
            width: Math.min(2 * root.stdGuiItemWidth, parent.width - 2 * root.horizontalGap)
            height: root.stdGuiItemHeight
            boxText: root.selectedShowName
            maxLen: root.showNameLenMax
            dialogText: "Enter show name:"
            enabled: root.bShowSelected
            onBoxTextAccepted: (text) => root.rename(text)
        }

        Text {
            objectName: "showContentsText"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 2 * root.verticalGap
            text: "A show stores:<br>- Current settings<br>- All scenes<br>- All libraries"
            textFormat: Text.StyledText
            color: "white"
            font.family: GuiSettings.fontSettings.normalFamily
            font.pixelSize: GuiSettings.fontSettings.normalPixelSize
        }
    }

    TitledPanel {
        id: listPanel
        objectName: "localShowsPanel"
        x: 2 * root.standardWidth
        width: root.standardWidth
        height: root.height
        radius: root.cornerRadius
        title: "Local Shows"

        // The show list's current index drives the selection, also after the list set its own.
        Binding { target: list; property: "currentIndex"; value: root.selectedIndex }

        TZListBox {
            id: list
            objectName: "showList"
            anchors.fill: parent
            anchors.topMargin: listPanel.titleHeight
            model: root.showModel
            emptyMessage: ""
            showModelValue: true
            everyRowActive: true
            fontSizeValidationString: "WWWWWWWWWWWWWWWW"
            largeFontSize: root.saveOnlyMode ? GuiSettings.fontSettings.normalPixelSize
                                             : GuiSettings.fontSettings.largePixelSize
            smallFontSize: root.saveOnlyMode ? GuiSettings.fontSettings.smallPixelSize
                                             : GuiSettings.fontSettings.normalPixelSize
            onActionClick: (row) => { if (root.shows) root.shows.currentIndex = row }
            onActionRightClick: (row) => {
                const entry = root.showModel ? root.showModel.get(row) : null
                if (entry && GuiSettings.desktopMode && typeof mainPage !== "undefined" && mainPage)
                    mainPage.showRevealInExplorer(entry.subtext, true)
            }
        }
    }
}
