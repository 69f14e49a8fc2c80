import QtQuick
import ConnectionInterfaceSingleton 1.0

// A Cancel/OK question in a popup of its own: OK runs onOk, either answer closes the
// popup, and so does the start of a show recall.
TwoButtonAutoClosingPopupDialog {
    id: dialog

    property var onOk: null

    showManager: ConnectionInterface.showManager !== undefined ? ConnectionInterface.showManager : null
    onClosed: (right) => {
        if (right && dialog.onOk)
            dialog.onOk()
        dialog.closePopup()
    }
}
