import QtQuick
import QtTest
import PersistentLocalSettingsSingleton 1.0
import "qrc:/"

// The settings import page of the login page: nothing made before it shows, the list of
// earlier versions, the confirmations and results of a take-over and a reset.
SetupWindowStub {
    id: mainWindow
    width: 1024
    height: 713

    Component {
        id: pageComponent
        PreviousSettings {
            width: mainWindow.width
            height: mainWindow.height
            visible: false
        }
    }

    // The settings object as the page sees it, recording what it is asked.
    Component {
        id: settingsStandIn
        QtObject {
            property var availableSettings: QtObject {
                property ListModel items: ListModel {
                    ListElement { buttonText: "TZ-Stagio V1.5.1 - Rev. 56771" }
                    ListElement { buttonText: "TZ-Stagio V1.4.0 - Rev. 49949" }
                }
            }
            property bool answer: true
            property var upgraded: []
            property int resets: 0
            function upgradeSettingsFromVersion(name) { upgraded = upgraded.concat([name]); return answer }
            function resetSettings() { resets++ }
        }
    }

    TestCase {
        name: "PreviousSettings"
        when: windowShown

        function init() {
            failOnWarning(/.?/)
        }

        function cleanup() {
            const open = popupMgr.popups.children
            for (let i = 0; i < open.length; ++i)
                open[i].destroy()
            wait(0)
        }

        function openPopups() {
            return Array.from(popupMgr.popups.children).filter(popup => popup.object !== null)
        }

        function showPage(settings) {
            const page = createTemporaryObject(pageComponent, mainWindow, { settings: settings })
            verify(page !== null)
            verify(!page.contentMade)
            page.visible = true
            verify(page.contentMade)
            return page
        }

        function answerOnly(right) {
            const popups = openPopups()
            compare(popups.length, 1)
            const dialog = popups[0].object
            dialog.closed(right)
            wait(0)
            return dialog
        }

        function test_withoutSettingsAndThenWithThem() {
            const page = showPage(null)
            compare(findChild(page, "previousSettingsList").listView.count, 0)
            page.settings = PersistentLocalSettings
            verify(!findChild(page, "loadSettingsButton").enabled)
        }

        function test_loadTakesOverTheChosenVersion_data() {
            return [
                { tag: "taken over", answer: true, hidden: true },
                { tag: "refused", answer: false, hidden: false }
            ]
        }

        function test_loadTakesOverTheChosenVersion(data) {
            const settings = createTemporaryObject(settingsStandIn, this, { answer: data.answer })
            const page = showPage(settings)
            const load = findChild(page, "loadSettingsButton")
            const list = findChild(page, "previousSettingsList")
            compare(list.listView.count, 2)
            verify(!load.enabled)
            compare(load.opacity, 0.5)
            list.selectIndex(1)
            verify(load.enabled)
            compare(page.chosenName, "TZ-Stagio V1.4.0 - Rev. 49949")
            mouseClick(load)
            const question = openPopups()[0].object
            compare(question.line1Text, "Load Previous Settings")
            compare(question.line2Text, "This will <b>overwrite</b> the current settings<br>Do you wish to proceed?")
            answerOnly(true)
            compare(settings.upgraded, ["TZ-Stagio V1.4.0 - Rev. 49949"])
            if (!data.answer) {
                compare(openPopups().length, 0)
                verify(page.visible)
                return
            }
            const alert = openPopups()[0].object
            compare(alert.line1Text, "Sucessfully imported Settings from<br>TZ-Stagio V1.4.0 - Rev. 49949")
            verify(page.visible)
            alert.closed(true)
            wait(0)
            verify(!page.visible)
        }

        function test_cancelledLoadTakesOverNothing() {
            const settings = createTemporaryObject(settingsStandIn, this)
            const page = showPage(settings)
            findChild(page, "previousSettingsList").selectIndex(0)
            mouseClick(findChild(page, "loadSettingsButton"))
            answerOnly(false)
            compare(settings.upgraded, [])
            compare(openPopups().length, 0)
            verify(page.visible)
        }

        function test_resetAsksThenResets() {
            const settings = createTemporaryObject(settingsStandIn, this)
            const page = showPage(settings)
            mouseClick(findChild(page, "resetSettingsButton"))
            const question = openPopups()[0].object
            compare(question.line1Text, "Reset Settings")
            compare(question.line2Text, "This will <b>delete</b> the current settings<br>Do you wish to proceed?")
            answerOnly(true)
            compare(settings.resets, 1)
            const alert = openPopups()[0].object
            compare(alert.line1Text, "Sucessfully Reset Settings")
            alert.closed(true)
            wait(0)
            verify(!page.visible)
        }

        function test_backHides() {
            const page = showPage(createTemporaryObject(settingsStandIn, this))
            mouseClick(findChild(page, "previousSettingsBackButton"))
            verify(!page.visible)
        }
    }
}
