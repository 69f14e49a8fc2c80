import QtQuick

// Laid over a refused control: every click becomes the "User Permissions" alert and
// no input reaches the control. Disabled, it lets all input through.
MouseArea {
    id: blocker

    property string text: ""
    // The page that shows the alert; by default the main page.
    property var alertTarget: typeof mainPage !== "undefined" ? mainPage : null

    hoverEnabled: true
    cursorShape: Qt.ForbiddenCursor
    acceptedButtons: Qt.AllButtons

    onReleased: (mouse) => {
        if (mouse.x < 0 || mouse.y < 0 || mouse.x >= width || mouse.y >= height)
            return
        if (alertTarget)
            alertTarget.userPermissionBlocked(text)
    }
    onWheel: (wheel) => { wheel.accepted = true }
}
