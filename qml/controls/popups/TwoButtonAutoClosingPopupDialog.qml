import QtQuick

// A two-button confirmation that closes its popup as soon as a show recall starts.
TwoButtonPopupDialog {
    id: dialog

    property alias showManager: observer.showManager

    ShowRecallObserver {
        id: observer
        onRecallStart: dialog.closePopup()
    }
}
