import QtQuick
import GuiSettingsSingleton 1.0

// The menu behind the title bar's logout button, over a half-transparent background
// that hides it when pressed. The main page toggles its state between "visible" and
// "hidden"; a show recall hides it. Each entry hides the menu and then acts.
Item {
    id: sessionMenu

    readonly property real widthFactor: typeof mainWindow !== "undefined" && mainWindow ? mainWindow.widthScalingFactor : 1
    readonly property real heightFactor: typeof mainWindow !== "undefined" && mainWindow ? mainWindow.heightScalingFactor : 1
    readonly property var activeTheme: typeof theme !== "undefined" ? theme : null
    readonly property alias menu: dropDown
    readonly property alias sync: syncControl
    readonly property bool offline: syncControl.offline

    signal helpRequested()
    signal logoutRequested()

    function entrySelected(entry) {
        state = "hidden"
        if (entry === "Help")
            helpRequested()
        else if (entry === "Logout")
            logoutRequested()
        else if (entry === "Push Show...")
            syncControl.startOffline(true)
        else if (entry === "Pull Show...")
            syncControl.startOffline(false)
        else if (entry === "Pull Show")
            syncControl.startOnlinePull()
    }

    function entry(text) {
        return { buttonText: text, action: function() { sessionMenu.entrySelected(text) } }
    }

    onStateChanged: dropDown.state = state === "visible" ? "visible" : "hidden"

    state: "hidden"
    states: [
        State { name: "visible" },
        State { name: "hidden" }
    ]

    Rectangle {
        id: background
        objectName: "sessionMenuBackground"
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.5)
        visible: sessionMenu.state === "visible"

        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            onPressed: sessionMenu.state = "hidden"
            onWheel: (wheel) => { wheel.accepted = true }
        }
    }

    DropDownMenu {
        id: dropDown
        objectName: "sessionDropDown"
        widthScalingFactor: sessionMenu.widthFactor
        heightScalingFactor: sessionMenu.heightFactor
        radius: 15 * sessionMenu.widthFactor
        border.color: "white"
        border.width: 2
        gradient: sessionMenu.activeTheme ? sessionMenu.activeTheme.dropDownMenuGradient : null
        activeModel: sessionMenu.offline
                     ? [sessionMenu.entry("Push Show..."), sessionMenu.entry("Pull Show..."),
                        sessionMenu.entry("Help"), sessionMenu.entry("Logout")]
                     : [sessionMenu.entry("Pull Show"), sessionMenu.entry("Help"), sessionMenu.entry("Logout")]
    }

    SyncSessionControl {
        id: syncControl
        startQuestion: Component { ConfirmationPopup {} }
        resumeQuestion: Component { SyncResumeQuestion {} }
        onPermissionBlocked: (text) => {
            if (typeof mainPage !== "undefined" && mainPage)
                mainPage.userPermissionBlocked(text)
        }
    }

    ShowRecallObserver {
        onRecallStart: sessionMenu.state = "hidden"
    }
}
