import QtQuick
import OvQml 1.0
import GuiSettingsSingleton 1.0

// One library list of the library popup: the FX categories or the recall options on
// the left, the name box, the title and the list in the middle, the Factory/User switch
// and the actions on the right. It reselects the library picked last in the list shown.
Item {
    id: root

    property var menuModel: null
    property var libTypeMenuModel: null
    property var selectedChannel: null
    readonly property bool isFxChannel: selectedChannel ? selectedChannel.isFXChannel === true : false
    property var libraryManager: null
    readonly property var helper: libraryManager ? libraryManager.qmlHelper : null
    property int filterType: 0
    property int libTypeId: 0
    property int libSubTypeId: 0
    property real buttonHeight: 70
    property real cornerRadius: 10
    property real gap: 10

    readonly property var items: menuModel ? menuModel.items : null
    readonly property int currentRow: menuModel ? menuModel.currentIndex : -1
    readonly property var currentEntry: items && currentRow >= 0 && currentRow < items.count ? items.get(currentRow) : null
    readonly property bool bLibSelected: currentEntry !== null
    readonly property string selectedLibName: currentEntry ? String(currentEntry.buttonText) : ""
    property int cachedCurrentIndex: -1
    readonly property bool userShown: helper ? helper.lastSelectedLibIsUser === true : false
    readonly property alias libTypeListBox: typeList
    readonly property alias listBox: list
    readonly property alias nameBox: nameBox
    // Where the list goes back to after the user libraries changed; -1 the top.
    property int rememberedPosition: -1
    property var openQuestions: []

    signal closed()
    signal userLibrariesModelChangedSignal()

    // FX presets have rights of their own, except the PEQ of an FX channel.
    readonly property bool fxRights: isFxChannel && !(helper && helper.isLibTypePEQ(libTypeId))
    PermissionGate {
        id: recallGate
        requiredPermission: root.fxRights ? QtUserPermissionManager.USER_PERMISSION_FXLIB_RECALL
                                          : QtUserPermissionManager.USER_PERMISSION_LIB_RECALL
    }
    PermissionGate {
        id: storeGate
        requiredPermission: root.fxRights ? QtUserPermissionManager.USER_PERMISSION_FXLIB_STORE
                                          : QtUserPermissionManager.USER_PERMISSION_LIB_STORE
    }
    PermissionGate {
        id: modifyGate
        requiredPermission: root.fxRights ? QtUserPermissionManager.USER_PERMISSION_FXLIB_MODIFY
                                          : QtUserPermissionManager.USER_PERMISSION_LIB_MODIFY
    }

    function permitted(gate) {
        if (gate.hasPermission)
            return true
        if (typeof mainPage !== "undefined" && mainPage)
            mainPage.userPermissionBlocked(gate.noPermissionText)
        return false
    }

    function hasPopups() {
        return typeof popupMgr !== "undefined" && popupMgr !== null
    }

    function ask(title, text, onOk) {
        if (!hasPopups())
            return
        openQuestions = openQuestions.concat([popupMgr.createPopup(confirmation,
                                              { line1Text: title, line2Text: text, onOk: onOk, state: "shown" })])
    }

    function selectRow(row) {
        if (!menuModel || !items || row < 0 || row >= items.count)
            return
        menuModel.currentIndex = row
        cachedCurrentIndex = row
        const entry = items.get(row)
        if (helper && entry)
            helper.setlastSelectedLib(userShown, entry.type, libSubTypeId, entry.value)
    }

    function recall() {
        if (!currentEntry || !helper || !permitted(recallGate))
            return
        helper.recallLibraryForChannel(currentEntry.value, currentEntry.type, selectedChannel, userShown)
        closed()
    }

    function storeNew() {
        if (!userShown || !helper || !permitted(storeGate) || !hasPopups())
            return
        namePrompt.popupId = popupMgr.createPopup(nameDialog, { text: "", maximumLength: 16,
                                                                dialogText: "Enter new library name:",
                                                                caller: namePrompt })
    }

    function askDelete() {
        if (!userShown || !currentEntry || !permitted(modifyGate))
            return
        const value = currentEntry.value
        ask("Delete Library", "Continue deleting library:" + selectedLibName + "?", () => {
            root.helper.deleteLibrary(value)
            root.helper.resetlastSelectedLib()
        })
    }

    function askOverwrite() {
        if (!userShown || !currentEntry || !permitted(modifyGate))
            return
        const value = currentEntry.value
        ask("Overwrite Library", "Continue to overwrite library:" + selectedLibName + "?",
            () => root.helper.overwriteLibraryFromChannel(root.selectedChannel, root.libTypeId, value))
    }

    function showUser(isUser) {
        if (!helper)
            return
        helper.lastSelectedLibIsUser = isUser
        reselect()
    }

    // The library picked last in the list shown, when it is of this list's type.
    function reselect() {
        if (!helper)
            return
        const last = userShown ? helper.lastUserLibSelection : helper.lastFactoryLibSelection
        if (!last || last.index < 0 || last.type !== libTypeId)
            return
        if (libTypeMenuModel) {
            const category = libTypeMenuModel.indexForType(last.subType)
            if (category < 0)
                return
            libTypeMenuModel.currentIndex = category
        }
        if (menuModel)
            menuModel.currentIndex = menuModel.indexForValue(last.index)
        scrollLater.restart()
    }

    onUserLibrariesModelChangedSignal: {
        for (const id of openQuestions)
            popupMgr.destroyPopupById(id)
        openQuestions = []
        nameBox.closeDialog()
        list.resetSelection()
        if (menuModel)
            menuModel.currentIndex = -1
        const count = items ? items.count : 0
        const position = rememberedPosition >= count ? rememberedPosition - 1 : rememberedPosition
        if (position >= 0)
            list.listView.positionViewAtIndex(position, ListView.Contain)
        else
            list.listView.positionViewAtBeginning()
    }

    Component.onCompleted: reselect()

    Connections {
        target: root.libraryManager
        function onLibraryStoreDoneSignal(index, success, name) {
            root.rememberedPosition = root.menuModel ? root.menuModel.indexForValue(index) : -1
            root.userLibrariesModelChangedSignal()
        }
        function onLibraryClearSignal(index, success) {
            root.userLibrariesModelChangedSignal()
        }
    }

    Timer {
        id: scrollLater
        interval: 10
        onTriggered: if (root.currentRow >= 0) list.listView.positionViewAtIndex(root.currentRow, ListView.Contain)
    }

    // The caller of the new library's name prompt.
    QtObject {
        id: namePrompt
        property int popupId: -1
        function okEnabledForText(text) { return true }
        function acceptEditedText(text) {
            if (root.hasPopups() && popupId >= 0)
                popupMgr.destroyPopupById(popupId)
            popupId = -1
            root.helper.storeLibraryFromChannel(root.selectedChannel, root.libTypeId, text)
            root.helper.resetlastSelectedLib()
        }
    }

    Component { id: confirmation; ConfirmationPopup {} }
    Component { id: nameDialog; RenamePopupDialog {} }

    readonly property real sideWidth: 0.2 * width

    Item {
        id: leftColumn
        width: root.sideWidth
        height: parent.height

        TZListBox {
            id: typeList
            objectName: "libraryTypeList"
            anchors.fill: parent
            visible: root.libTypeMenuModel !== null
            model: root.libTypeMenuModel ? root.libTypeMenuModel.items : null
            emptyMessage: ""
            everyRowActive: true
            onActionClick: (row) => { if (root.libTypeMenuModel) root.libTypeMenuModel.currentIndex = row }
        }
        Binding { target: typeList; property: "currentIndex"; value: root.libTypeMenuModel ? root.libTypeMenuModel.currentIndex : -1 }

        LibraryRecallOptions {
            objectName: "recallOptions"
            visible: root.libTypeMenuModel === null
            width: parent.width
            libraryManager: root.libraryManager
            filterType: root.filterType
            permitted: recallGate.hasPermission
            buttonHeight: root.buttonHeight
            onBlocked: root.permitted(recallGate)
        }
    }

    Item {
        id: centre
        x: root.sideWidth + root.gap
        width: root.width - 2 * (root.sideWidth + root.gap)
        height: parent.height

        TextEditBox {
            id: nameBox
            objectName: "libraryNameBox"
            property int renameRow: -1
            property int renameValue: -1
            width: parent.width
            height: root.buttonHeight
            boxText: root.selectedLibName
            maxLen: 16
            dialogText: "Enter library name:"
            enabled: root.userShown && root.bLibSelected && modifyGate.hasPermission
            onPressedSignal: {
                if (root.userShown && root.bLibSelected && !root.permitted(modifyGate))
                    return
                renameRow = root.currentRow
                renameValue = root.currentEntry ? root.currentEntry.value : -1
            }
            onBoxTextAccepted: (text) => {
                const entry = root.items && renameRow >= 0 && renameRow < root.items.count ? root.items.get(renameRow) : null
                // The list may have changed underneath: only the library that was chosen is renamed.
                if (!entry || entry.value !== renameValue)
                    return
                root.helper.renameLibrary(renameValue, text)
                root.helper.resetlastSelectedLib()
            }
        }

        Text {
            id: title
            objectName: "libraryTitle"
            anchors.top: nameBox.bottom
            anchors.topMargin: root.gap
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.menuModel ? root.menuModel.modelName + " Library" : ""
            color: "white"
            font.family: GuiSettings.fontSettings.normalFamily
            font.pixelSize: GuiSettings.fontSettings.largePixelSize
        }

        TZListBox {
            id: list
            objectName: "libraryList"
            anchors.top: title.bottom
            anchors.topMargin: root.gap
            anchors.bottom: parent.bottom
            width: parent.width
            model: root.items
            emptyMessage: ""
            everyRowActive: true
            onActionClick: (row) => root.selectRow(row)
        }
        Binding { target: list; property: "currentIndex"; value: root.currentRow }
    }

    LibraryActionColumn {
        objectName: "libraryActions"
        x: root.width - root.sideWidth
        width: root.sideWidth
        list: root
        buttonHeight: root.buttonHeight
        cornerRadius: root.cornerRadius
    }
}
