import QtQuick
import ConnectionInterfaceSingleton 1.0
import GuiSettingsSingleton 1.0

// The page of the sync popup that runs the transfer once the sync connection is in:
// showing, it starts a push or a pull of the current state, every scene and the
// libraries; hidden, it clears the operation, which aborts a transfer still running.
// After a pull it offers the pulled show to be stored in the working folder.
Rectangle {
    id: root
    objectName: "syncOptions"

    property bool isPush: false
    property var connectionStatus: null
    property var syncManager: ConnectionInterface.showManager ? ConnectionInterface.showManager.syncManager : null
    property var sceneManager: ConnectionInterface.sceneManager ?? null
    property var workingFS: ConnectionInterface.workingFSManager ?? null
    readonly property bool isSyncing: syncManager ? syncManager.isSyncing === true : false
    // What Abort stands for: a transfer under way that has not yet reported its end.
    readonly property bool transferRunning: isSyncing && operationOpen
    property bool pullComplete: false
    property bool browserShown: false
    property var failedDetails: []
    // Set up and not yet finished: a close first ends it on the console.
    property bool operationOpen: false
    property bool closing: false

    readonly property string titleText: pullComplete ? "Store Show" : (isPush ? "Show Push" : "Show Pull")
    readonly property real headerHeight: height / 7
    readonly property real buttonWidth: GuiSettings.buttonWidth
    readonly property real buttonHeight: GuiSettings.buttonHeight
    readonly property alias footer: footer
    readonly property alias closeButton: closeButton

    signal logoutRequested()

    color: typeof theme !== "undefined" ? theme.backgroundColor : "black"

    function setBar(fill, border) {
        footer.barFill = fill
        footer.barBorder = border
    }

    function showBrowserIfNeeded() {
        browserShown = GuiSettings.desktopMode && !(workingFS && workingFS.workingDirIsValid === true)
    }

    function startSync() {
        pullComplete = false
        footer.statusText = ""
        footer.fileText = ""
        footer.progressShown = false
        footer.linkShown = false
        footer.detailsShown = false
        failedDetails = []
        browserShown = false
        closing = false
        setBar("white", "white")
        if (!syncManager)
            return
        const length = sceneManager ? sceneManager.maxNumberOfScenes : 300
        syncManager.setSyncOperation(true, true, true, isPush, 0, length)
        footer.progressShown = true
        operationOpen = true
    }

    // A sync still open is cleared first, and the connection stays up a moment, so the
    // sync's end reaches the console before the logout closes the connection.
    function quit() {
        if (closing)
            return
        if (operationOpen && syncManager) {
            closing = true
            operationOpen = false
            syncManager.resetSyncOperation()
            endGrace.start()
            return
        }
        logout()
    }

    function logout() {
        closing = false
        if (connectionStatus)
            connectionStatus.logoutSignal()
        logoutRequested()
    }

    function finished() {
        operationOpen = false
    }

    function closePressed() {
        if (!transferRunning) {
            quit()
            return
        }
        if (typeof popupMgr === "undefined" || !popupMgr) {
            quit()
            return
        }
        popupMgr.createPopup(abortQuestion, {
            line1Text: "Show transfer incomplete.",
            line2Text: "Scenes may have been deleted. Are you sure you want to abort?",
            onOk: function() { root.quit() }
        })
    }

    onVisibleChanged: {
        if (visible) {
            startSync()
        } else {
            endGrace.stop()
            closing = false
            operationOpen = false
            if (syncManager)
                syncManager.resetSyncOperation()
        }
    }

    Connections {
        target: root.syncManager
        function onCurrentFileChanged() { footer.fileText = root.syncManager.currentFile }
        function onIsSyncingChanged() {
            if (root.syncManager.isSyncing)
                footer.statusText = "Sync in progress"
        }
        function onSyncTimeOutSignal() {
            footer.statusText = "Transfer timed out!"
            root.setBar("red", "orange")
            root.finished()
        }
        function onSyncFailSignal(reason) {
            footer.statusText = reason
            root.setBar("red", "orange")
            root.finished()
        }
        function onIsPushCompleteChanged() {
            if (!root.syncManager.isPushComplete)
                return
            root.finished()
            footer.fileText = ""
            footer.statusText = "Push Complete"
            root.setBar("green", "white")
            root.showBrowserIfNeeded()
        }
        function onIsPullCompleteChanged() {
            if (!root.syncManager.isPullComplete)
                return
            root.finished()
            const summary = root.syncManager.failedFileSummary
            if (summary && summary.length > 0) {
                footer.statusText = "Pull Complete - " + summary
                root.setBar("orange", "white")
                root.failedDetails = root.syncManager.failedFileDetails
                footer.linkShown = true
            } else {
                footer.statusText = "Pull Complete"
                root.setBar("green", "white")
                footer.linkShown = false
            }
            root.showBrowserIfNeeded()
            footer.fileText = ""
            root.pullComplete = true
        }
    }

    Item {
        id: header
        width: parent.width
        height: root.headerHeight

        Text {
            objectName: "syncTitle"
            anchors.centerIn: parent
            color: "white"
            font.family: GuiSettings.fontSettings.normalFamily
            font.pixelSize: Math.max(1, GuiSettings.fontSettings.largePixelSize)
            font.bold: true
            text: root.titleText
        }

        StandardButton {
            id: closeButton
            objectName: "syncCloseButton"
            anchors.right: parent.right
            anchors.rightMargin: GuiSettings.horizontalGap
            anchors.verticalCenter: parent.verticalCenter
            width: root.buttonWidth
            height: root.buttonHeight
            radius: 10 * GuiSettings.widthScalingFactor
            text: root.transferRunning ? "Abort" : "Close"
            fontFamily: GuiSettings.fontSettings.normalFamily
            fontPixelSize: Math.max(1, GuiSettings.fontSettings.normalPixelSize)
            onPressedSignal: root.closePressed()
        }
    }

    Item {
        id: body
        anchors.top: header.bottom
        anchors.bottom: footer.top
        width: parent.width

        Column {
            objectName: "syncInstructions"
            anchors.centerIn: parent
            width: parent.width * 0.85
            spacing: GuiSettings.verticalGap
            visible: !root.pullComplete && !(footer.detailsShown && footer.linkShown)

            VectorImage {
                anchors.horizontalCenter: parent.horizontalCenter
                width: parent.width * 0.8
                height: Math.max(1, body.height * 0.55)
                fillMode: Image.PreserveAspectFit
                source: "qrc:/SyncPageInfoGraphic"
            }

            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                color: "white"
                font.family: GuiSettings.fontSettings.normalFamily
                font.pixelSize: Math.max(1, GuiSettings.fontSettings.normalPixelSize)
                text: "Enable Sync Mode on the TZ in the Utility > Data > Sync screen"
            }
        }

        // After a pull: the show page reduced to storing the pulled show.
        Loader {
            objectName: "syncStoreShow"
            anchors.fill: parent
            anchors.margins: GuiSettings.horizontalGap
            active: root.pullComplete && !(footer.detailsShown && footer.linkShown)
            sourceComponent: ShowFileManager { saveOnlyMode: true }
        }

        ListView {
            objectName: "syncFailedDetails"
            anchors.fill: parent
            anchors.margins: GuiSettings.horizontalGap
            clip: true
            visible: footer.detailsShown && footer.linkShown
            model: root.failedDetails
            delegate: Text {
                width: ListView.view ? ListView.view.width : 0
                color: "white"
                elide: Text.ElideRight
                font.family: GuiSettings.fontSettings.normalFamily
                font.pixelSize: Math.max(1, GuiSettings.fontSettings.smallPixelSize)
                text: modelData
            }
        }
    }

    SyncProgressFooter {
        id: footer
        anchors.bottom: browser.visible ? browser.top : parent.bottom
        width: parent.width
        height: root.headerHeight * 1.4
        buttonHeight: root.buttonHeight
        progress: root.syncManager ? root.syncManager.currentProgress : 0
    }

    WorkingDirectoryBrowser {
        id: browser
        objectName: "syncWorkingDirectoryBrowser"
        anchors.bottom: parent.bottom
        anchors.bottomMargin: GuiSettings.verticalGap
        anchors.horizontalCenter: parent.horizontalCenter
        width: parent.width * 0.9
        height: root.buttonHeight * 1.5
        titleText: "Set working directory to save show to your computer"
        visible: root.browserShown
    }

    Keys.onBackPressed: (event) => { event.accepted = true }

    Timer {
        id: endGrace
        interval: 400
        onTriggered: root.logout()
    }

    Component {
        id: abortQuestion
        ConfirmationPopup {}
    }
}
