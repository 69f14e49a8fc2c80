import QtQuick
import QtQuick.Dialogs
import ConnectionInterfaceSingleton 1.0

// The folder dialog that chooses the working folder. A folder of the right layout is
// taken as it is; a "SHOWS" folder inside a working folder offers its parent; any other
// folder is offered the layout, and the show folders found in it are copied into it.
Item {
    id: root

    property string fileMode: "setFolder"
    property alias showDialog: dialog.visible
    property alias folder: dialog.currentFolder
    property url selectedPath: ""
    property var workingFS: ConnectionInterface.workingFSManager ?? null
    property var fileIO: ConnectionInterface.fileIO ?? null
    readonly property alias dialog: dialog

    signal acceptedSignal()

    function ask(title, text, onOk, onCancel) {
        if (typeof popupMgr === "undefined" || !popupMgr)
            return
        popupMgr.createPopup(question, { line1Text: title, line2Text: text, onOk: onOk, onCancel: onCancel,
                                         state: "shown" })
    }

    function startFolder() {
        if (workingFS && workingFS.workingDirIsValid)
            return workingFS.workingDirUrl
        return fileIO ? fileIO.homeDirectoryUrl() : ""
    }

    function take(folderUrl) {
        workingFS.workingDirUrl = folderUrl
        acceptedSignal()
    }

    function offerLayout(folderUrl) {
        ask("Selected folder has incorrect layout", "Create Working Directory structure?", () => {
            root.workingFS.createValidWorkingDirectory(folderUrl)
            root.workingFS.workingDirUrl = folderUrl
            if (root.workingFS.copyShowsToShowsDirectory(folderUrl) > 0) {
                root.ask("All Shows successfully copied to new working directory", "Remove originals?",
                         () => { root.workingFS.removeOriginalShows(folderUrl); root.acceptedSignal() },
                         () => root.acceptedSignal())
            } else {
                root.acceptedSignal()
            }
        }, null)
    }

    // What the user chose in the dialog.
    function folderChosen(folderUrl) {
        selectedPath = folderUrl
        if (fileMode !== "setFolder") {
            console.log("Unexpected fileMode", fileMode)
            return
        }
        if (!workingFS)
            return
        if (workingFS.isValidWorkingDirectory(folderUrl)) {
            take(folderUrl)
            return
        }
        const parentUrl = fileIO ? fileIO.getParentDirectory(folderUrl) : ""
        if (fileIO && fileIO.compareDirectoryName(folderUrl, "SHOWS") && workingFS.isValidWorkingDirectory(parentUrl)) {
            ask("Use Parent Directory?", "A valid structure was found in the parent directory",
                () => root.take(parentUrl), () => root.offerLayout(folderUrl))
            return
        }
        offerLayout(folderUrl)
    }

    Component {
        id: question
        TwoButtonAutoClosingPopupDialog {
            property var onOk: null
            property var onCancel: null
            showManager: ConnectionInterface.showManager !== undefined ? ConnectionInterface.showManager : null
            onClosed: (right) => {
                const next = right ? onOk : onCancel
                closePopup()
                if (next)
                    next()
            }
        }
    }

    FolderDialog {
        id: dialog
        title: "Choose working folder"
        currentFolder: root.startFolder()
        onAccepted: root.folderChosen(selectedFolder)
        onRejected: console.log("Canceled")
    }
}
