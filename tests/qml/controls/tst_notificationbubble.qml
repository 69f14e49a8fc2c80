import QtQuick
import QtTest
import MainActivitySingleton 1.0
import "qrc:/"

MainWindowStub {
    id: mainWindow

    // Stands for the platform side that posts notifications.
    QtObject {
        id: activity
        property string notificationMessage: ""
    }

    NotificationBubble {
        id: bubble
        width: 0.6 * mainWindow.width
        height: 0.1 * mainWindow.height
        mainActivity: activity
    }

    function post(text) {
        activity.notificationMessage = text
    }

    TestCase {
        name: "NotificationBubble"
        when: windowShown

        function init() {
            failOnWarning(/.?/)
        }

        function cleanup() {
            while (bubble.messageCount > 0)
                bubble.acceptMessage()
            activity.notificationMessage = ""
            bubble.notificationTitle = "<b>Notification</b>"
            tryCompare(bubble, "visible", false)
        }

        function counter() {
            const text = findChild(bubble, "messageCounter")
            return text.visible ? text.text : ""
        }

        function test_startsHiddenAboveTheWindow() {
            compare(bubble.state, "hidden")
            compare(bubble.y, -bubble.height)
            compare(bubble.opacity, 0)
            verify(!bubble.visible)
            compare(bubble.notificationTextColor, Qt.color("black"))
        }

        function test_messagesAreReadOnePerPress() {
            post("first")
            compare(bubble.state, "shown")
            compare(bubble.shownText, "<b>Notification</b><br><br>first")
            tryCompare(bubble, "y", 0)
            tryCompare(bubble, "opacity", 1)
            post("second")
            post("third")
            compare(counter(), "Showing Message 1 of 3")
            compare(bubble.shownText, "<b>Notification</b><br><br>first")

            mousePress(bubble, 10, 10)
            mouseRelease(bubble, 10, 10)
            compare(counter(), "Showing Message 2 of 3")
            compare(bubble.shownText, "<b>Notification</b><br><br>second")
            mouseClick(bubble, bubble.width - 5, bubble.height - 5)
            compare(counter(), "Showing Message 3 of 3")
            compare(bubble.shownText, "<b>Notification</b><br><br>third")

            mouseClick(bubble, bubble.width / 2, bubble.height / 2)
            compare(bubble.state, "hidden")
            compare(bubble.messageCount, 0)
            compare(bubble.shownText, "")
            compare(counter(), "")
            tryCompare(bubble, "visible", false)
            compare(bubble.y, -bubble.height)

            post("fourth")
            compare(counter(), "Showing Message 1 of 1")
            compare(bubble.shownText, "<b>Notification</b><br><br>fourth")
        }

        function test_emptyTitleShowsTheMessageAlone() {
            bubble.notificationTitle = ""
            post("plain")
            compare(bubble.shownText, "plain")
        }

        function test_clearedTextIsNoMessage() {
            post("one")
            post("")
            compare(bubble.messageCount, 1)
            bubble.addNotification(undefined)
            bubble.addNotification(null)
            compare(bubble.messageCount, 1)
        }

        function test_programsActivityIsTheDefaultSource() {
            const orphan = createTemporaryObject(bubbleComponent, mainWindow)
            verify(MainActivity !== null)
            compare(orphan.mainActivity, MainActivity)
            compare(orphan.state, "hidden")
            // A press on a hidden bubble changes nothing.
            orphan.acceptMessage()
            compare(orphan.messageCount, 0)
        }
    }

    Component {
        id: bubbleComponent
        NotificationBubble {}
    }
}
