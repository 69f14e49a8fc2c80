import QtQuick
import QtTest
import ConnectionInterfaceSingleton 1.0
import "qrc:/"

// The user selection page against the program's user-permission manager, with the
// test console supplying the user tables.
PagesWindow {
    id: mainWindow

    QtObject {
        id: loginPage
        property string selectedIPAddress: "127.0.0.1"
        property real height: mainWindow.height
    }

    UserSelectionPage {
        id: page
        anchors.fill: parent
        visible: false
        connectionStatus: ConnectionInterface.connectionManager.normalConnection
        loginPageObject: loginPage
    }

    SignalSpy { id: selected; target: page; signalName: "userSelectedSignal" }

    TestCase {
        name: "UserSelection"
        when: windowShown

        readonly property var manager: ConnectionInterface.userPermissionManager
        readonly property var remembered: ConnectionInterface.connectionManager.remembered
        readonly property int stagio: 110

        function users(list) {
            testConsole.syncUsers(list)
            tryCompare(manager.userNameModel.items, "count", list.filter(u => u.active !== false).length)
        }

        // Until it first shows, the page has no controls; a login that skips it needs none.
        function initTestCase() {
            verify(!page.contentMade)
            compare(page.rememberMe, null)
            compare(findChild(page, "userList"), null)
            users([ { id: 0, name: "Admin", password: "", permissions: [stagio] } ])
            verify(page.singleUserNoPasswordSkipLogin())
            compare(selected.count, 1)
            compare(page.loggedInAs, "Admin")
            verify(!page.contentMade)
            // Shown once, it makes them and keeps them.
            page.visible = true
            verify(findChild(page, "userList") !== null)
            const box = page.rememberMe
            verify(box !== null)
            page.visible = false
            verify(page.rememberMe === box)
        }

        function init() {
            failOnWarning(/.?/)
            remembered.clear()
            selected.clear()
            page.rememberMe.checked = false
            page.invalidPassword.state = "hidden"
            page.requiredPassword.state = "hidden"
            page.noSyncPermissionAlert.state = "hidden"
            users([ { id: 0, name: "Admin", password: "", permissions: [stagio] },
                    { id: 3, name: "Engineer", password: "it's--x", permissions: [stagio] },
                    { id: 4, name: "Guest", password: "guest", permissions: [] } ])
            page.visible = true
        }
        function cleanup() {
            page.visible = false
        }

        function select(name) {
            const items = manager.userNameModel.items
            for (let i = 0; i < items.count; ++i) {
                if (items.get(i).buttonText === name) {
                    manager.userNameModel.currentIndex = i
                    return
                }
            }
            fail("no user " + name)
        }
        function typeAndLogIn(text) {
            findChild(page, "passwordInput").text = text
            page.attemptLogin()
        }

        function test_passwordlessUserHasADisabledBox() {
            select("Admin")
            verify(!findChild(page, "passwordBox").enabled)
            compare(findChild(page, "passwordBox").opacity, 0.2)
            select("Engineer")
            verify(findChild(page, "passwordBox").enabled)
        }

        function test_login_data() {
            return [
                { tag: "typographic quote and em dash", user: "Engineer", text: "it\u2019s\u2014x", ok: true },
                { tag: "plain", user: "Engineer", text: "it's--x", ok: true },
                { tag: "en dash is three hyphens", user: "Engineer", text: "it's\u2013x", ok: false, alert: "invalidPassword" },
                { tag: "wrong", user: "Engineer", text: "its--x", ok: false, alert: "invalidPassword" },
                { tag: "empty", user: "Engineer", text: "", ok: false, alert: "requiredPassword" },
                { tag: "not Latin-1", user: "Engineer", text: "it\u20ac--x", ok: false, alert: "invalidPassword" },
                { tag: "over 16 characters", user: "Engineer", text: "it's--x         tail", ok: true },
                { tag: "empty password user", user: "Admin", text: "", ok: true },
                { tag: "no permission", user: "Guest", text: "guest", ok: false, alert: "noSyncPermissionAlert" },
            ]
        }
        function test_login(data) {
            select(data.user)
            typeAndLogIn(data.text)
            compare(selected.count, data.ok ? 1 : 0)
            compare(findChild(page, "passwordInput").text, "")
            if (data.ok) {
                compare(page.loggedInAs, data.user)
                compare(manager.currentUser.name, data.user)
            } else {
                compare(page[data.alert].state, "shown")
            }
            if (data.alert === "noSyncPermissionAlert")
                compare(page.noSyncPermissionAlert.line2Text, "Stagio")
            compare(remembered.userID, -1)
        }

        function test_emptyUserListRefuses() {
            users([ { id: 0, name: "Admin", password: "", active: false } ])
            compare(manager.userNameModel.items.count, 0)
            verify(!findChild(page, "passwordBox").enabled)
            // The refusal is what this test is about: the page says why.
            ignoreWarning("attemptLogin() - no user to log in")
            page.attemptLogin()
            compare(selected.count, 0)
            verify(!page.singleUserNoPasswordSkipLogin())
        }

        function test_singlePasswordlessUserSkipsThePage() {
            users([ { id: 0, name: "Admin", password: "", permissions: [stagio] } ])
            verify(page.singleUserNoPasswordSkipLogin())
            compare(selected.count, 1)
            compare(page.loggedInAs, "Admin")
            users([ { id: 0, name: "Admin", password: "secret", permissions: [stagio] } ])
            verify(!page.singleUserNoPasswordSkipLogin())
        }

        function test_rememberMe() {
            const status = ConnectionInterface.connectionManager.normalConnection
            select("Engineer")
            page.rememberMe.checked = true
            typeAndLogIn("it's--x")
            compare(selected.count, 1)
            compare(remembered.unitIP, "127.0.0.1")
            compare(remembered.userName, "Engineer")
            compare(remembered.userID, 3)
            verify(remembered.hasPassword)
            compare(remembered.password, undefined)

            // Unticking forgets it.
            page.rememberMe.checked = false
            compare(remembered.userID, -1)
        }

        function test_rememberedUserThatWasMadeInactive() {
            remembered.init("10.9.9.9", "Engineer", 3, "it's--x")
            // Not the current host: a new console never keeps an old login.
            page.validateCachedUser()
            compare(remembered.userID, -1)
            verify(!page.showMissingUserAlert)
        }
    }
}
