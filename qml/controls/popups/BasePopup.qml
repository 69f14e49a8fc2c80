import QtQuick
import QtQuick.Window

// The modal wrapper of one popup. Its content is made as its child, so that the content
// reaches it as parent (parent.closePopup(), parent.popup). The content has the keyboard
// focus inside the wrapper's scope, so a dialog hears its own keys; an Escape that the
// content leaves unhandled closes the popup.
FocusScope {
    id: basePopup

    property int globalId: -1
    property string name: ""
    property bool modal: true
    property bool persistent: false
    property Component contents: null
    property Item object: null
    property Item previousFocusItem: null
    readonly property Item popup: basePopup

    signal modalBackgroundPressed()
    signal modalBackgroundReleased()

    width: mainWindow.width
    height: mainWindow.height

    function closePopup() {
        basePopup.destroy()
    }

    function hidePopup() {
        basePopup.visible = false
    }

    function makeContent() {
        if (!previousFocusItem)
            previousFocusItem = basePopup.Window.activeFocusItem
        object = contents.createObject(basePopup, { focus: true })
        basePopup.forceActiveFocus()
    }

    Keys.onEscapePressed: closePopup()

    onContentsChanged: {
        if (object) {
            object.destroy()
            object = null
        }
        if (contents) {
            makeContent()
        } else {
            if (previousFocusItem)
                previousFocusItem.forceActiveFocus()
            closePopup()
        }
    }

    Component.onCompleted: {
        if (contents && !object)
            makeContent()
    }

    Component.onDestruction: {
        if (previousFocusItem)
            previousFocusItem.forceActiveFocus()
    }

    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.5)
        visible: basePopup.modal
    }

    MouseArea {
        objectName: "modalBackground"
        anchors.fill: parent
        enabled: basePopup.modal
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        onPressed: (mouse) => {
            basePopup.modalBackgroundPressed()
            basePopup.closePopup()
            // A right-click menu below may open again at once.
            if (mouse.button === Qt.RightButton)
                mouse.accepted = false
        }
        onReleased: (mouse) => {
            if (containsMouse)
                basePopup.modalBackgroundReleased()
        }
    }
}
