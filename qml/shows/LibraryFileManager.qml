import QtQuick
import ConnectionInterfaceSingleton 1.0

// The Utility page's library files: the user libraries on the left, the library files
// of the working LIBRARY folder on the right, each row with the kind of its library.
BaseFileManager {
    id: page

    localPanelTitle: "Local Library Files"
    workingPanelTitle: "Working Library Files"
    fileTypeDesc: "Library"
    manager: ConnectionInterface.libraryManager ?? null
    localModel: manager ? manager.userLibModel : null
    workingModel: manager ? manager.storageUserLibModel : null
    localItemDelegate: fileRow
    workingItemDelegate: fileRow

    // A file that failed its checks can still be chosen, to delete it.
    Component.onCompleted: workingListBox.ignoreEnabled = true

    Component {
        id: fileRow
        FileListRow {
            showPosition: false
            typeText: page.manager && model ? page.manager.substringForFileType(model.type) : ""
            heightScalingFactor: page.heightScalingFactor
        }
    }
}
