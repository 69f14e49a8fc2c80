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

    signal helpRequested()
    signal logoutRequested()

    function entrySelected(entry) {
        state = "hidden"
        if (entry === "Help")
            helpRequested()
        else if (entry === "Logout")
            logoutRequested()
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
        activeModel: [
            { buttonText: "Help", action: function() { sessionMenu.entrySelected("Help") } },
            { buttonText: "Logout", action: function() { sessionMenu.entrySelected("Logout") } }
        ]
    }

    ShowRecallObserver {
        onRecallStart: sessionMenu.state = "hidden"
    }
}
