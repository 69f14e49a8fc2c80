import QtQuick

// The base of the text fields whose value is edited in a popup dialog: boxText is the
// value the field shows, as its page gives it (mostly a binding to the page's own state);
// openEditDialog() opens the rename dialog through the popup manager with the field's
// rules; the dialog's acceptance closes the dialog and emits boxTextAccepted. The field
// never writes boxText itself, so a page's binding holds for the field's whole life: the
// page takes the accepted text where its value lives and the binding shows it (a field
// that keeps its own value assigns boxText in its handler). A page emits
// closeEditPopup() to close the dialog itself.
Item {
    id: editBase

    enum ValidatorType { Default, IpAddress, SSID, Numerical }

    property string boxText: ""
    property string cachedBoxText: ""
    property string placeHolderText: ""
    property string dialogText: ""
    property bool useCachedBoxTextInPopup: false
    property bool isSecureText: false
    property bool showPencil: true
    // The field's own enabled state: a disabled field still sees taps (and reports
    // them) but opens no dialog.
    property bool enabled: true
    property int maxLen: 6
    property int minLen: 0
    property bool showHints: true
    property int validatorType: TextEditBase.Default
    readonly property alias validator: fieldValidator
    property int popupId: -1

    signal boxTextAccepted(string text)
    signal closeEditPopup()

    // Pages override it to refuse texts of their own.
    function okEnabledForText(text) {
        return true
    }

    function hasPopupManager() {
        return typeof popupMgr !== "undefined" && popupMgr !== null && typeof popupMgr.createPopup === "function"
    }

    function openEditDialog() {
        cachedBoxText = boxText
        if (!hasPopupManager()) {
            console.warn("TextEditBase - openEditDialog called with no popup manager")
            return
        }
        closeDialog()
        const field = editBase
        popupId = popupMgr.createPopup(renameDialog, {
            text: useCachedBoxTextInPopup ? cachedBoxText : boxText,
            maximumLength: maxLen,
            minimumLength: minLen,
            showHints: showHints,
            caller: field,
            dialogText: dialogText,
            isSecureText: isSecureText,
            validator: fieldValidator
        })
    }

    function closeDialog() {
        if (popupId >= 0 && hasPopupManager())
            popupMgr.destroyPopupById(popupId)
        popupId = -1
    }

    // Called by the dialog when it accepts.
    function acceptEditedText(text) {
        closeDialog()
        boxTextAccepted(text)
    }

    onCloseEditPopup: closeDialog()

    TextValidator {
        id: fieldValidator
        validatorType: editBase.validatorType
    }

    Component {
        id: renameDialog
        RenamePopupDialog {}
    }
}
