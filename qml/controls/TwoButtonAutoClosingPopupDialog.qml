import QtQuick

// A two-button confirmation that closes its popup as soon as a show recall starts.
TwoButtonPopupDialog {
    id: dialog

    property alias showManager: observer.showManager

    readonly property ShowRecallObserver recallObserver: ShowRecallObserver {
        id: observer
        onRecallStart: dialog.closePopup()
    }
}
