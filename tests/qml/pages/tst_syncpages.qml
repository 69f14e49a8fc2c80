import QtQuick
import QtTest
import OvQml 1.0
import ConnectionInterfaceSingleton 1.0
import "qrc:/"

// The editor sync as the user meets it on an offline session: the session menu's sync
// entries, the sync popup on the sync connection's login page, a press beside it, the
// question after a sync, the refused pull; and the sync page's answers to a sync
// manager stand-in: start and stop, progress, time-out, failure, push and pull results.
PagesWindow {
    id: mainWindow

    ConnectionPages {
        id: pages
        mainPage: mainWindow.mainPage
        popupManager: mainWindow.popupMgr
    }

    Component {
        id: menuComponent
        SessionMenu { anchors.fill: parent; z: 10 }
    }

    Component {
        id: optionsComponent
        SyncOptions { anchors.fill: parent; z: 10; visible: false }
    }

    Component {
        id: syncStandIn
        QtObject {
            property real currentProgress: 0
            property bool isReady: false
            property bool isSyncing: false
            property bool isPushComplete: false
            property bool isPullComplete: false
            property string currentFile: ""
            property string failedFileSummary: ""
            property var failedFileDetails: []
            property var operations: []
            property int resets: 0
            signal syncFailSignal(string reason)
            signal syncTimeOutSignal()
            function setSyncOperation(nv, scenes, libs, push, start, length) {
                operations = operations.concat([[nv, scenes, libs, push, start, length]])
            }
            function resetSyncOperation() { resets++ }
            function resetDeskRdy() {}
        }
    }

    Component {
        id: connectionStandIn
        QtObject {
            property int logouts: 0
            signal logoutSignal()
            onLogoutSignal: logouts++
        }
    }

    TestCase {
        name: "SyncPages"
        when: windowShown

        readonly property var status: ConnectionInterface.connectionManager.normalConnection
        readonly property var machine: pages.uiConnectionStateMachine

        function initTestCase() {
            tryCompare(machine.disconnectedState, "active", true)
            const finder = status.unitFinderModel
            finder.model.currentIndex = finder.offlineModeIndex
            mouseClick(findChild(pages.loginPage, "connectButton"))
            tryCompare(status, "currentState", ConnectionInterfaceStateMachine.ConnectedState, 10000)
        }

        function cleanupTestCase() {
            status.logoutSignal()
            tryCompare(machine.disconnectedState, "active", true, 10000)
        }

        function init() {
            failOnWarning(/.?/)
        }

        function cleanup() {
            const open = openPopups()
            for (let i = 0; i < open.length; ++i)
                open[i].destroy()
            wait(0)
        }

        function openPopups() {
            return Array.from(mainWindow.popupMgr.popups.children)
        }

        function onlyPopup() {
            const open = openPopups()
            compare(open.length, 1)
            return open[0].object
        }

        function entryTexts(menu) {
            return menu.menu.activeModel.map(e => e.buttonText)
        }

        function activate(menu, text) {
            menu.state = "visible"
            menu.menu.activate(menu.menu.activeModel.find(e => e.buttonText === text))
        }

        function test_offlinePushOpensTheSyncLogin() {
            const menu = createTemporaryObject(menuComponent, mainWindow)
            compare(entryTexts(menu), ["Push Show...", "Pull Show...", "Help", "Logout"])
            activate(menu, "Push Show...")
            compare(menu.state, "hidden")
            const popup = onlyPopup()
            compare(popup.objectName, "syncConnectionPages")
            verify(popup.isPush)
            verify(popup.persistent)
            verify(!popup.quickConnect)
            // The sync connection's own pages, asking for the push.
            tryCompare(popup.machine.disconnectedState, "active", true)
            compare(popup.connectionPages.modalText, "Show Push")
            verify(popup.connectionPages.isModal)
            verify(!popup.connectionPages.isPrimaryConnection)
            verify(popup.connectionPages.visible)
            verify(!popup.syncOptions.visible)
            const panel = popup.panel
            compare(panel.width, 0.9 * Math.min(mainWindow.width, mainWindow.height))
            // A press on the panel stays there; one beside it quits without a sync.
            mouseClick(panel, panel.width - 5, panel.height - 5)
            compare(openPopups().length, 1)
            mouseClick(mainWindow, 5, 5)
            tryCompare(mainWindow.popupMgr.popups.children, "length", 0)
            // The normal session carries on.
            compare(status.currentState, ConnectionInterfaceStateMachine.ConnectedState)

            activate(menu, "Pull Show...")
            const pull = onlyPopup()
            verify(!pull.isPush)
            compare(pull.connectionPages.modalText, "Show Pull")
        }

        function test_afterAnAuthenticatedSyncTheUserIsAsked() {
            const menu = createTemporaryObject(menuComponent, mainWindow)
            verify(menu.sync.allowed(QtUserPermissionManager.USER_PERMISSION_APP_STAGIO))
            activate(menu, "Pull Show...")
            compare(openPopups().length, 1)
            menu.sync.syncQuit(true)
            wait(0)
            const question = onlyPopup()
            compare(question.line1Text, "Resume Offline session?")
            compare(question.butttonModel.get(0).buttonText, "Go live")
            compare(question.butttonModel.get(1).buttonText, "Resume")
        }

        function test_onlinePullAsksFirstAndNeedsThePermission() {
            const menu = createTemporaryObject(menuComponent, mainWindow)
            const before = mainWindow.mainPage.blockedTexts.length
            menu.sync.permissions = { isAllowedForCurrentUser: function(list) { return false } }
            menu.sync.startOnlinePull()
            compare(openPopups().length, 0)
            compare(mainWindow.mainPage.blockedTexts.length, before + 1)
            compare(mainWindow.mainPage.blockedTexts[before], "Pull Show")

            menu.sync.permissions = { isAllowedForCurrentUser: function(list) { return true } }
            menu.sync.startOnlinePull()
            const question = onlyPopup()
            compare(question.line1Text, "Start Sync Session?")
            compare(question.line2Text, "Remote control of TZ will be temporarily disabled")
            question.closed(false)
            wait(0)
            compare(openPopups().length, 0)
        }

        function test_syncPageRunsTheTransfer_data() {
            return [
                { tag: "push", push: true },
                { tag: "pull", push: false }
            ]
        }

        function test_syncPageRunsTheTransfer(data) {
            const sync = createTemporaryObject(syncStandIn, mainWindow)
            const page = createTemporaryObject(optionsComponent, mainWindow, { syncManager: sync, isPush: data.push })
            compare(sync.operations.length, 0)
            page.visible = true
            compare(sync.operations, [[true, true, true, data.push, 0, 300]])
            compare(findChild(page, "syncTitle").text, data.push ? "Show Push" : "Show Pull")
            compare(page.closeButton.text, "Close")
            verify(findChild(page, "syncInstructions").visible)

            sync.currentFile = "Scene 12"
            compare(findChild(page, "syncCurrentFile").text, "Scene 12")
            sync.isSyncing = true
            compare(findChild(page, "syncStatus").text, "Sync in progress")
            compare(page.closeButton.text, "Abort")
            sync.currentProgress = 0.5
            compare(page.footer.bar.progress, 0.5)

            sync.syncTimeOutSignal()
            compare(findChild(page, "syncStatus").text, "Transfer timed out!")
            compare(page.footer.bar.fillColor, Qt.color("red"))
            compare(page.footer.bar.border.color, Qt.color("orange"))
            sync.syncFailSignal("Console not in sync mode")
            compare(findChild(page, "syncStatus").text, "Console not in sync mode")

            // Hidden, the page stops the operation; shown again, it starts afresh.
            page.visible = false
            compare(sync.resets, 1)
            page.visible = true
            compare(sync.operations.length, 2)
            compare(findChild(page, "syncStatus").text, "")
            compare(page.footer.bar.fillColor, Qt.color("white"))
        }

        function test_syncResults() {
            const sync = createTemporaryObject(syncStandIn, mainWindow)
            const page = createTemporaryObject(optionsComponent, mainWindow, { syncManager: sync, isPush: true })
            page.visible = true
            sync.currentFile = "Lib 3"
            sync.isPushComplete = true
            compare(findChild(page, "syncStatus").text, "Push Complete")
            compare(findChild(page, "syncCurrentFile").text, "")
            compare(page.footer.bar.fillColor, Qt.color("green"))
            verify(!page.pullComplete)

            const pullSync = createTemporaryObject(syncStandIn, mainWindow)
            const pull = createTemporaryObject(optionsComponent, mainWindow, { syncManager: pullSync, isPush: false })
            pull.visible = true
            pullSync.failedFileSummary = "Some: scene files failed to sync."
            pullSync.failedFileDetails = ["1: Scene 4"]
            pullSync.isPullComplete = true
            compare(findChild(pull, "syncStatus").text, "Pull Complete - Some: scene files failed to sync.")
            compare(pull.footer.bar.fillColor, Qt.color("orange"))
            const link = findChild(pull, "syncDetailsLink")
            verify(link.visible)
            compare(link.text, "Show details")
            // The pulled show is offered for storing.
            compare(findChild(pull, "syncTitle").text, "Store Show")
            const store = findChild(pull, "syncStoreShow")
            tryVerify(() => store.item !== null)
            verify(store.item.saveOnlyMode)
            mouseClick(link)
            compare(link.text, "Hide details")
            verify(findChild(pull, "syncFailedDetails").visible)
            compare(findChild(pull, "syncFailedDetails").count, 1)
            verify(!store.active)
            mouseClick(link)
            verify(store.active)
        }

        function test_closeAndAbort() {
            const sync = createTemporaryObject(syncStandIn, mainWindow)
            const connection = createTemporaryObject(connectionStandIn, mainWindow)
            const page = createTemporaryObject(optionsComponent, mainWindow,
                                               { syncManager: sync, connectionStatus: connection })
            const quits = createTemporaryObject(signalSpy, mainWindow, { target: page, signalName: "logoutRequested" })
            page.visible = true
            // Before the console answers, Close clears the operation first and logs out
            // a moment later, once the sync's end has gone out.
            mouseClick(page.closeButton)
            compare(sync.resets, 1)
            compare(connection.logouts, 0)
            mouseClick(page.closeButton)
            compare(sync.resets, 1)
            tryCompare(connection, "logouts", 1)
            compare(quits.count, 1)
            // After a finished push, Close quits at once.
            sync.isPushComplete = true
            mouseClick(page.closeButton)
            compare(connection.logouts, 2)
            compare(quits.count, 2)
            // While syncing, Abort asks first.
            page.visible = false
            page.visible = true
            sync.isSyncing = true
            mouseClick(page.closeButton)
            const question = onlyPopup()
            compare(question.line1Text, "Show transfer incomplete.")
            compare(question.line2Text, "Scenes may have been deleted. Are you sure you want to abort?")
            question.closed(false)
            wait(0)
            compare(quits.count, 2)
            mouseClick(page.closeButton)
            onlyPopup().closed(true)
            tryCompare(connection, "logouts", 3)
            compare(quits.count, 3)
        }

        Component {
            id: signalSpy
            SignalSpy {}
        }
    }
}
