import QtQuick
import QtTest
import PersistentLocalSettingsSingleton 1.0
import "qrc:/"

// The end-user agreement page: "Accept" waits for the end of the text, stores the
// acceptance; "Decline" declines.
SetupWindowStub {
    id: mainWindow

    Component {
        id: eulaComponent
        EULA {
            anchors.fill: parent
            quitOnDecline: false
        }
    }

    Component {
        id: belowComponent
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
        }
    }

    Component {
        id: spyComponent
        SignalSpy {}
    }

    TestCase {
        name: "EULA"
        when: windowShown

        function init() {
            failOnWarning(/.?/)
            PersistentLocalSettings.eulaAccepted.value = false
        }

        function cleanup() {
            PersistentLocalSettings.eulaAccepted.value = true
        }

        function test_acceptWaitsForTheEndOfTheText() {
            const page = createTemporaryObject(eulaComponent, mainWindow)
            const flick = page.textFlick
            tryVerify(() => flick.contentHeight > flick.height, 2000, "the agreement needs scrolling")
            wait(20)
            verify(!page.acceptEnabled)
            verify(!page.acceptButton.enabled)
            mouseClick(page.acceptButton)
            compare(PersistentLocalSettings.eulaAccepted.value, false)
            flick.contentY = (flick.contentHeight - flick.height) / 2
            verify(!page.acceptEnabled)
            flick.contentY = flick.contentHeight - flick.height
            verify(page.acceptEnabled)
            mouseClick(page.acceptButton)
            compare(PersistentLocalSettings.eulaAccepted.value, true)
        }

        function test_aTextThatFitsNeedsNoScrolling() {
            const page = createTemporaryObject(eulaComponent, mainWindow, { agreementText: "<p>Short.</p>" })
            tryVerify(() => page.acceptEnabled, 2000)
        }

        function test_decline() {
            const page = createTemporaryObject(eulaComponent, mainWindow)
            const declined = createTemporaryObject(spyComponent, this, { target: page, signalName: "declined" })
            mouseClick(page.declineButton)
            compare(declined.count, 1)
            compare(PersistentLocalSettings.eulaAccepted.value, false)
        }

        function test_layout() {
            const page = createTemporaryObject(eulaComponent, mainWindow)
            const h = mainWindow.height
            compare(findChild(page, "eulaTitle").text, "Licence Agreement")
            compare(findChild(page, "eulaVersion").text, "V1.6.1")
            const buttons = findChild(page, "eulaButtons")
            compare(buttons.y, 0.85 * h)
            compare(buttons.width, 450 / 1344 * h)
            compare(buttons.height, 100 / 1344 * h)
            compare(page.acceptButton.width, 200 / 1344 * h)
            compare(page.acceptButton.x, 0)
            compare(page.declineButton.x + page.declineButton.width, buttons.width)
            const box = findChild(page, "eulaTextBox")
            compare(box.width, 0.95 * mainWindow.width)
            compare(box.color, Qt.color("white"))
            compare(page.textFlick.maximumFlickVelocity, 5000)
            compare(findChild(page, "eulaScrollIndicator").color, Qt.color("#B0B0B0"))
        }

        function test_pressesStayOnThePage() {
            const below = createTemporaryObject(belowComponent, mainWindow)
            const pressed = createTemporaryObject(spyComponent, this, { target: below, signalName: "pressed" })
            createTemporaryObject(eulaComponent, mainWindow)
            mouseClick(mainWindow, 5, mainWindow.height - 5)
            mouseClick(mainWindow, 5, mainWindow.height - 5, Qt.RightButton)
            compare(pressed.count, 0)
        }
    }
}
