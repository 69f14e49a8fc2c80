import QtQuick
import ConnectionInterfaceSingleton 1.0
import GuiSettingsSingleton 1.0

// The two-list file page: the console's own entries ("local") on the left, the files of
// the working folder on the right, and between them copy and overwrite in both
// directions and delete on the working side. A page gives it the manager, the two
// models and the row designs.
Item {
    id: root

    property real heightScalingFactor: 1.0
    property real widthScalingFactor: 1.0
    property real cornerRadius: 10
    property real horizontalGap: 10
    property real verticalGap: 10
    property real buttonWidth: 112
    property real buttonHeight: 70
    property real stdGuiItemWidth: 112
    property real stdGuiItemHeight: 70

    // The manager offers copyWorkingToLocal, copyLocalToWorking, overwriteLocal,
    // overwriteWorking and deleteWorking.
    property var manager: null
    property var localModel: null
    property var workingModel: null
    property Component localItemDelegate: null
    property Component workingItemDelegate: null
    property string fileTypeDesc: ""
    property string localPanelTitle: "Local Files"
    property string workingPanelTitle: "Working List"
    readonly property alias localListBox: localList
    readonly property alias workingListBox: workingList

    readonly property int constLocalList: 0
    readonly property int constWorkingList: 1
    property int masterMenu: constLocalList

    signal copiedToWorking(string itemText, bool itemResult)
    signal copiedToLocal(string itemText, bool itemResult)
    signal overwriteWorkingClicked()
    signal overwriteLocalClicked()
    signal copyToLocalClicked()
    signal deleteWorkingClicked()

    readonly property var workingFS: ConnectionInterface.workingFSManager ? ConnectionInterface.workingFSManager : null
    readonly property bool workingDirIsValid: workingFS ? workingFS.workingDirIsValid : false

    readonly property int localIndex: localModel ? localModel.currentIndex : -1
    readonly property int workingIndex: workingModel ? workingModel.currentIndex : -1
    readonly property var localEntry: entryAt(localModel, localIndex)
    readonly property var workingEntry: entryAt(workingModel, workingIndex)
    readonly property bool localUsable: localEntry !== null && localEntry.buttonText !== ""
    readonly property bool workingUsable: workingEntry !== null && workingEntry.enabled
    readonly property bool bothSelected: localEntry !== null && workingEntry !== null
    readonly property bool localOverwriteMode: masterMenu === constLocalList && bothSelected
    readonly property bool workingOverwriteMode: masterMenu === constWorkingList && bothSelected

    function entryAt(model, index) {
        if (!model || !model.items || index < 0 || index >= model.items.count)
            return null
        const entry = model.items.get(index)
        return entry ? entry : null
    }

    function itemText(entry) {
        return entry ? entry.buttonText : ""
    }

    // The title bar tells the result of each copy.
    function showCopyResult(itemText, ok) {
        if (typeof titleBar === "undefined" || !titleBar)
            return
        if (ok)
            titleBar.showInformationMessage("Copied " + itemText, "lime")
        else
            titleBar.showInformationMessage("Failed to copy " + itemText, "red")
    }

    onCopiedToLocal: (itemText, itemResult) => showCopyResult(itemText, itemResult)
    onCopiedToWorking: (itemText, itemResult) => showCopyResult(itemText, itemResult)

    function confirm(text, question, onOk) {
        if (typeof popupMgr === "undefined" || !popupMgr)
            return
        popupMgr.createPopup(confirmation, {
            line1Text: root.fileTypeDesc + ":" + text,
            line2Text: question + "\nAre you sure you want to proceed?",
            onOk: onOk,
            state: "shown"
        })
    }

    function toLocal() {
        if (!manager || !workingUsable)
            return
        const working = workingIndex
        const local = localIndex
        const text = itemText(workingEntry)
        if (localOverwriteMode) {
            if (!localUsable) {
                manager.overwriteLocal(local, working)
                localFlash.startFlashSequence()
            } else {
                confirm(itemText(localEntry), "The local " + fileTypeDesc + " file contents will be overwritten", () => {
                    root.manager.overwriteLocal(local, working)
                    localFlash.startFlashSequence()
                })
            }
            return
        }
        const ok = manager.copyWorkingToLocal(working)
        if (ok)
            localFlash.startFlashSequence()
        copiedToLocal(text, ok)
    }

    function toWorking() {
        if (!manager || !localUsable || !workingDirIsValid)
            return
        const working = workingIndex
        const local = localIndex
        const text = itemText(localEntry)
        if (workingOverwriteMode) {
            confirm(itemText(workingEntry), "The " + fileTypeDesc + " file contents on working will be overwritten", () => {
                root.manager.overwriteWorking(working, local)
                workingFlash.startFlashSequence()
            })
            return
        }
        const ok = manager.copyLocalToWorking(local)
        if (ok)
            workingFlash.startFlashSequence()
        copiedToWorking(text, ok)
    }

    function deleteWorkingEntry() {
        if (!manager || workingEntry === null)
            return
        const working = workingIndex
        confirm(itemText(workingEntry), "The selected " + fileTypeDesc + " file on working will be deleted",
                () => root.manager.deleteWorking(working))
    }

    Component {
        id: confirmation
        ConfirmationPopup {}
    }

    TitledPanel {
        id: localPanel
        objectName: "localPanel"
        title: root.localPanelTitle
        width: parent.width * 0.4
        height: parent.height
        radius: root.cornerRadius

        // The model's current index drives the selection, also after the list set its own.
        Binding { target: localList; property: "currentIndex"; value: root.localIndex }

        TZListBox {
            id: localList
            objectName: "localList"
            property bool showFileIndex: false
            anchors.fill: parent
            anchors.topMargin: localPanel.titleHeight
            model: root.localModel ? root.localModel.items : null
            emptyMessage: ""
            highlightSurface: root.masterMenu === root.constLocalList
            highlightBorder: true
            delegate: root.localItemDelegate ? root.localItemDelegate : defaultDelegate
            onActionClick: (row) => {
                root.masterMenu = root.constLocalList
                if (root.localModel)
                    root.localModel.currentIndex = row
            }
        }

        Rectangle {
            objectName: "localFlashFrame"
            anchors.fill: localList
            color: "transparent"
            border.color: "lime"
            border.width: 2 * root.widthScalingFactor
            radius: root.cornerRadius
            opacity: 0
            BehaviorFlashOpacity { id: localFlash; flashDuration: 1000 }
        }
    }

    Item {
        id: buttonColumn
        objectName: "buttonColumn"
        x: parent.width * 0.4
        width: parent.width * 0.2
        height: parent.height

        SceneActionButton {
            objectName: "toLocalButton"
            anchors.horizontalCenter: parent.horizontalCenter
            y: parent.height * 0.2 - height / 2
            width: Math.min(root.buttonWidth, parent.width - 2 * root.horizontalGap)
            height: root.buttonHeight
            radius: root.cornerRadius
            label: root.localOverwriteMode && root.localUsable ? "<   Overwrite\nLocal" : "< To Local"
            icon: "qrc:/SaveIcon"
            activeBorderColor: "yellow"
            enabled: root.workingUsable
            onActivated: root.toLocal()
        }

        SceneActionButton {
            objectName: "toWorkingButton"
            anchors.horizontalCenter: parent.horizontalCenter
            y: parent.height * 0.4 - height / 2
            width: Math.min(root.buttonWidth, parent.width - 2 * root.horizontalGap)
            height: root.buttonHeight
            radius: root.cornerRadius
            label: root.workingOverwriteMode ? "Overwrite\nWorking   >" : "To Working >"
            icon: "qrc:/SaveIcon"
            activeBorderColor: "yellow"
            enabled: root.localUsable && root.workingDirIsValid
            onActivated: root.toWorking()
        }

        SceneActionButton {
            objectName: "deleteWorkingButton"
            anchors.horizontalCenter: parent.horizontalCenter
            y: parent.height * 0.8 - height / 2
            width: Math.min(root.buttonWidth, parent.width - 2 * root.horizontalGap)
            height: root.buttonHeight
            radius: root.cornerRadius
            label: "Delete"
            icon: "qrc:/DeleteIcon"
            activeBorderColor: "red"
            enabled: root.masterMenu === root.constWorkingList && root.workingEntry !== null
            onActivated: root.deleteWorkingEntry()
        }
    }

    TitledPanel {
        id: workingPanel
        objectName: "workingPanel"
        x: parent.width * 0.6
        title: root.workingPanelTitle
        width: parent.width * 0.4
        height: parent.height
        radius: root.cornerRadius

        // The model's current index drives the selection, also after the list set its own.
        Binding { target: workingList; property: "currentIndex"; value: root.workingIndex }

        TZListBox {
            id: workingList
            objectName: "workingList"
            property bool showFileIndex: true
            anchors.fill: parent
            anchors.topMargin: workingPanel.titleHeight
            model: root.workingModel ? root.workingModel.items : null
            emptyMessage: ""
            highlightSurface: root.masterMenu === root.constWorkingList
            highlightBorder: true
            delegate: root.workingItemDelegate ? root.workingItemDelegate : defaultDelegate
            onActionClick: (row) => {
                root.masterMenu = root.constWorkingList
                if (root.workingModel)
                    root.workingModel.currentIndex = row
            }
            onActionRightClick: (row) => {
                const entry = root.entryAt(root.workingModel, row)
                if (entry && GuiSettings.desktopMode && typeof mainPage !== "undefined" && mainPage)
                    mainPage.showRevealInExplorer(entry.subtext, false)
            }
        }

        Rectangle {
            objectName: "workingFlashFrame"
            anchors.fill: workingList
            color: "transparent"
            border.color: "lime"
            border.width: 2 * root.widthScalingFactor
            radius: root.cornerRadius
            opacity: 0
            BehaviorFlashOpacity { id: workingFlash; flashDuration: 1000 }
        }
    }

    // A plain row: the entry's text, centred.
    Component {
        id: defaultDelegate
        Item {
            property var model: null
            Text {
                anchors.centerIn: parent
                text: parent.model ? parent.model.buttonText : ""
                color: "white"
                font.family: GuiSettings.fontSettings.normalFamily
                font.pixelSize: GuiSettings.fontSettings.normalPixelSize
            }
        }
    }
}
