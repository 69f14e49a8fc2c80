import QtQuick
import GuiSettingsSingleton 1.0
import MainActivitySingleton 1.0

// The bubble at the top of the window that shows the platform's notifications. Each new
// notification text is queued; a press anywhere on the bubble accepts the message shown
// and moves on to the next, and after the last one the bubble slides back up and hides.
Rectangle {
    id: bubble

    property string notificationTitle: "<b>Notification</b>"
    property color notificationTextColor: "black"
    property int pageFontSize: GuiSettings.fontSettings.smallPixelSize
    // Where the notifications come from: anything with a notificationMessage text.
    property var mainActivity: typeof MainActivity !== "undefined" && MainActivity ? MainActivity : null

    property var pendingMessages: []
    property int messageIndex: 0
    property int messageCount: 0
    property string shownText: ""
    readonly property string counterText: messageCount > 0
                                          ? "Showing Message " + (messageIndex + 1) + " of " + messageCount : ""
    readonly property real transitionTime: Math.max(0.001, GuiSettings.stateTransitionTime)

    function textFor(message) {
        return notificationTitle !== "" ? notificationTitle + "<br><br>" + message : message
    }

    function addNotification(message) {
        const text = message === undefined || message === null ? "" : String(message)
        // A cleared notification is no message.
        if (text === "")
            return
        const wasEmpty = pendingMessages.length === 0
        pendingMessages = pendingMessages.concat([text])
        messageCount = pendingMessages.length
        if (wasEmpty) {
            messageIndex = 0
            shownText = textFor(text)
        }
        state = "shown"
    }

    function acceptMessage() {
        if (pendingMessages.length === 0)
            return
        messageIndex++
        if (messageIndex >= pendingMessages.length) {
            pendingMessages = []
            messageIndex = 0
            messageCount = 0
            shownText = ""
            state = "hidden"
        } else {
            shownText = textFor(pendingMessages[messageIndex])
        }
    }

    color: "white"
    border.color: "black"
    border.width: 1
    y: -height
    opacity: 0
    visible: state === "shown" || opacity > 0
    state: "hidden"

    states: [
        State {
            name: "shown"
            PropertyChanges { target: bubble; y: 0; opacity: 1 }
        },
        State {
            name: "hidden"
            PropertyChanges { target: bubble; y: -bubble.height; opacity: 0 }
        }
    ]

    transitions: Transition {
        SmoothedAnimation {
            property: "y"
            velocity: Math.max(1, bubble.height / bubble.transitionTime)
        }
        SmoothedAnimation {
            property: "opacity"
            velocity: 1 / bubble.transitionTime
        }
    }

    Connections {
        target: bubble.mainActivity
        ignoreUnknownSignals: true
        function onNotificationMessageChanged() {
            bubble.addNotification(bubble.mainActivity.notificationMessage)
        }
    }

    // What the bubble shows is made the first time it shows, and kept: most sessions never
    // see a notification, and its fitted text would try a font size after another at start.
    // A picture of a new size is read at once while the bubble shows, off the GUI thread
    // while it is hidden.
    MadeWhenShown {
        sourceComponent: Item {
            Item {
                id: emblem
                x: 0.01 * bubble.width
                anchors.verticalCenter: parent.verticalCenter
                height: 0.8 * bubble.height
                width: 0.768 * height

                Image {
                    anchors.fill: parent
                    source: "qrc:/Emblem_ldpi"
                    asynchronous: !bubble.visible
                    sourceSize.width: Math.max(1, Math.ceil(width))
                    sourceSize.height: Math.max(1, Math.ceil(height))
                    opacity: 0.6
                    smooth: true
                }

                Image {
                    id: flashingEmblem
                    objectName: "flashingEmblem"
                    anchors.fill: parent
                    source: "qrc:/Emblem_ldpi"
                    asynchronous: !bubble.visible
                    sourceSize.width: Math.max(1, Math.ceil(width))
                    sourceSize.height: Math.max(1, Math.ceil(height))
                    smooth: true
                    opacity: 0

                    // Pulses from clear to full and back every two seconds, for as long as the
                    // bubble shows.
                    property real delta: 0
                    Timer {
                        interval: 30
                        repeat: true
                        running: bubble.visible
                        onTriggered: {
                            flashingEmblem.delta += interval / 1000 * 0.5 * Math.PI
                            flashingEmblem.opacity = Math.abs(Math.sin(flashingEmblem.delta))
                        }
                    }
                }
            }

            Text {
                objectName: "notificationText"
                anchors.left: emblem.right
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                anchors.leftMargin: 0.01 * bubble.width
                anchors.rightMargin: closeIcon.width
                // Clear of the message counter below it.
                anchors.bottomMargin: messageCounter.visible ? messageCounter.height : 0
                text: bubble.shownText
                textFormat: Text.StyledText
                color: bubble.notificationTextColor
                font.family: GuiSettings.fontSettings.normalFamily
                font.pointSize: 14
                fontSizeMode: Text.VerticalFit
                minimumPointSize: 2
                wrapMode: Text.WordWrap
                verticalAlignment: Text.AlignVCenter
                horizontalAlignment: Text.AlignHCenter
            }

            // For show only: any press on the bubble accepts.
            Image {
                id: closeIcon
                anchors.right: parent.right
                anchors.top: parent.top
                width: 0.3 * bubble.height
                height: width
                sourceSize.width: Math.max(1, Math.ceil(width))
                sourceSize.height: Math.max(1, Math.ceil(height))
                source: "qrc:/CloseIcon"
                asynchronous: !bubble.visible
                smooth: true
            }

            Text {
                id: messageCounter
                objectName: "messageCounter"
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.rightMargin: 0.01 * bubble.width
                visible: bubble.messageCount > 0
                text: bubble.counterText
                color: bubble.notificationTextColor
                font.family: GuiSettings.fontSettings.normalFamily
                font.pixelSize: Math.max(1, bubble.pageFontSize)
            }

            MouseArea {
                objectName: "bubbleArea"
                anchors.fill: parent
                enabled: bubble.messageCount > 0
                onPressed: bubble.acceptMessage()
            }
        }
    }
}
