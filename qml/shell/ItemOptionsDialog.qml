import QtQuick
import ConnectionInterfaceSingleton 1.0
import OvQml 1.0

// The copy/paste/reset menu of the item under the pointer. A page describes the item
// (title, channel index and what may be done with it) and the main page assigns that
// description to itemDescriptor, then opens the menu with createMenu at the pointer.
// Which entries are enabled is asked from the copy/paste/reset driver on every
// assignment. The console answers later: the title bar then shows what was done, or
// in red what failed.
Item {
    id: root
    objectName: "itemOptionsDialog"

    property var itemDescriptor: defaultDescriptor()
    property bool pasteEnabled: false
    property bool copyEnabled: false
    property bool resetEnabled: false
    property string successMessageText: ""
    property string failedMessageText: ""

    // The hub's copy/paste/reset driver; null while it does not exist.
    property var driver: ConnectionInterface.copyPasteResetDriver ?? null
    // Where the menu opens; the window's popup manager.
    property var popupManager: typeof popupMgr !== "undefined" ? popupMgr : null
    // Shows the answers: anything with showInformationMessage(text, colour), normally
    // the main page's title bar.
    property var titleBarItem: typeof titleBar !== "undefined" ? titleBar : null
    // Its busy flag closes the menu when a show recall starts; null while there is none.
    property var showManager: ConnectionInterface.showManager ?? null
    // The open menu, null while none is open.
    property var menu: null

    signal closed()
    // Every answer shown, also without a title bar.
    signal informationMessage(string text, string colour)

    function defaultDescriptor() {
        return {
            title: "Item Options",
            channelIndex: 0,
            copyPasteReset: {
                cprType: CopyPasteResetDriver.CPR_TYPE_NULL,
                canCopy: false,
                canPaste: false,
                canReset: false,
                copyConfirm: function() { return true },
                pasteConfirm: function() { return true },
                resetConfirm: function() { return true }
            }
        }
    }

    function operations() {
        const descriptor = itemDescriptor
        return descriptor && descriptor.copyPasteReset ? descriptor.copyPasteReset : {}
    }

    function itemTitle() {
        const descriptor = itemDescriptor
        return descriptor && descriptor.title !== undefined && descriptor.title !== null ? String(descriptor.title) : ""
    }

    function itemType() {
        const type = operations().cprType
        return type !== undefined && type !== null ? type : CopyPasteResetDriver.CPR_TYPE_NULL
    }

    function itemIndex() {
        const descriptor = itemDescriptor
        return descriptor && descriptor.channelIndex !== undefined && descriptor.channelIndex !== null
               ? descriptor.channelIndex : 0
    }

    // False when the descriptor's confirmation for the operation refuses.
    function confirmed(confirmName) {
        const confirm = operations()[confirmName]
        return typeof confirm !== "function" || confirm() !== false
    }

    function refreshEnabled() {
        const type = itemType()
        const index = itemIndex()
        pasteEnabled = driver ? driver.pasteValid(type, index) === true : false
        copyEnabled = driver ? driver.copyValid(type, index) === true : false
        resetEnabled = driver ? driver.resetValid(type, index) === true : false
    }

    function copyItem() {
        if (!confirmed("copyConfirm"))
            return
        if (driver)
            driver.copy(itemType(), itemIndex())
        successMessageText = "Copied\n" + itemTitle()
        failedMessageText = "Failed to Copy\n" + itemTitle()
    }

    function pasteItem() {
        successMessageText = "Pasted\n" + itemTitle()
        failedMessageText = "Failed to Paste\n" + itemTitle()
        if (!confirmed("pasteConfirm"))
            return
        if (driver)
            driver.paste(itemType(), itemIndex())
    }

    function resetItem() {
        successMessageText = "Reset\n" + itemTitle()
        failedMessageText = "Failed to Reset\n" + itemTitle()
        if (!confirmed("resetConfirm"))
            return
        if (driver)
            driver.reset(itemType(), itemIndex())
    }

    function menuEntries() {
        const allowed = operations()
        return [
            { text: "Copy", visible: allowed.canCopy === true, enabled: copyEnabled, action: copyItem },
            { text: "Paste", visible: allowed.canPaste === true, enabled: pasteEnabled, action: pasteItem },
            { text: "Reset", visible: allowed.canReset === true, enabled: resetEnabled, action: resetItem }
        ]
    }

    // Opens the menu; jsDescriptor places it (position, showInTopRegion, state ...).
    function createMenu(jsDescriptor) {
        if (!popupManager) {
            console.warn("ItemOptionsDialog: no popup manager to open the menu")
            return -1
        }
        const descriptor = jsDescriptor ? jsDescriptor : { state: "shown" }
        descriptor.titleText = itemTitle()
        descriptor.menuItems = menuEntries()
        return popupManager.createPopup(menuComponent, descriptor)
    }

    function showMessage(text, colour) {
        informationMessage(text, colour)
        if (titleBarItem && typeof titleBarItem.showInformationMessage === "function")
            titleBarItem.showInformationMessage(text, colour)
    }

    onItemDescriptorChanged: refreshEnabled()
    onDriverChanged: refreshEnabled()

    Connections {
        target: root.driver
        // The title bar keeps a colour until another one is given, so a success names
        // its own colour; else it would show in the red of an earlier failure.
        function onActionResponseSuccess() { root.showMessage(root.successMessageText, "white") }
        function onActionResponseFailed() { root.showMessage(root.failedMessageText, "red") }
    }

    Component {
        id: menuComponent

        PopupMenu {
            id: popupMenu
            objectName: "itemOptionsMenu"

            Component.onCompleted: root.menu = popupMenu
            // However the menu goes (an entry, a press beside it, a show recall), the
            // dialog hears of it once.
            Component.onDestruction: {
                if (root.menu === popupMenu)
                    root.menu = null
                root.closed()
            }

            ShowRecallObserver {
                showManager: root.showManager
                onRecallStart: popupMenu.closePopup()
            }
        }
    }
}
