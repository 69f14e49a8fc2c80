pragma Singleton
import QtQuick

// The button rows the dialogs offer by name, made once and shared by every dialog.
QtObject {
    readonly property ListModel cancelOk: ListModel {
        ListElement { buttonText: "Cancel" }
        ListElement { buttonText: "OK" }
    }
    readonly property ListModel yesNo: ListModel {
        ListElement { buttonText: "No" }
        ListElement { buttonText: "Yes" }
    }
    readonly property ListModel okButton: ListModel {
        ListElement { buttonText: "OK" }
    }
}
