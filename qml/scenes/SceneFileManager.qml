import QtQuick
import ConnectionInterfaceSingleton 1.0

// The Utility page's scene files: the console's scene slots on the left, the scene
// files of the working SCENES folder on the right.
BaseFileManager {
    id: page

    localPanelTitle: "Local Scene Files"
    workingPanelTitle: "Working Scene Files"
    fileTypeDesc: "Scene"
    manager: ConnectionInterface.sceneManager
    localModel: manager ? manager.filteredSceneMenuModel : null
    workingModel: manager ? manager.storageSceneMenuModel : null
    localItemDelegate: fileRow
    workingItemDelegate: fileRow

    // A file that failed its checks can still be chosen, to delete it.
    Component.onCompleted: workingListBox.ignoreEnabled = true

    Component {
        id: fileRow
        SceneFileRow { heightScalingFactor: page.heightScalingFactor }
    }
}
