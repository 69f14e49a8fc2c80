import QtQuick

// Where the session goes after a sync: two answers named by the question.
TwoButtonPopupDialog {
    id: dialog

    property string leftText: ""
    property string rightText: ""
    property var onLeft: null
    property var onRight: null

    butttonModel: ListModel {
        id: answers
        ListElement { buttonText: "" }
        ListElement { buttonText: "" }
    }
    onLeftTextChanged: answers.setProperty(0, "buttonText", leftText)
    onRightTextChanged: answers.setProperty(1, "buttonText", rightText)

    onClosed: (right) => {
        const answer = right ? dialog.onRight : dialog.onLeft
        dialog.closePopup()
        if (answer)
            answer()
    }
}
