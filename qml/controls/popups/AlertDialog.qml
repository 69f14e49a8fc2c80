import QtQuick

// A full-page alert with one "OK" button. It fades between the states "shown" and
// "hidden" (the initial one) and is invisible while fully faded out.
TwoButtonPopupDialog {
    id: alert

    butttonModel: okButton
    showHorizontalButtonDivider: false
    backgroundAreaColour: "#7F000000"
    opacity: 0
    visible: opacity > 0
    state: "hidden"
    // Told to show, it makes what it shows at once, before the fade makes it visible.
    onStateChanged: if (state === "shown") contentMade = true
    Component.onCompleted: if (state === "shown") contentMade = true

    states: [
        State {
            name: "shown"
            PropertyChanges { target: alert; opacity: 1 }
        },
        State {
            name: "hidden"
            PropertyChanges { target: alert; opacity: 0 }
        }
    ]

    transitions: Transition {
        SmoothedAnimation { property: "opacity"; velocity: alert.fadeVelocity }
    }
}
