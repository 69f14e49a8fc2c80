import QtQuick
import ConnectionInterfaceSingleton 1.0

// Tells its owner when a show recall starts: recallStart() fires each time the show
// manager's busy flag becomes true. Without a show manager nothing is busy.
Item {
    id: observer

    property var showManager: ConnectionInterface && ConnectionInterface.showManager
                              ? ConnectionInterface.showManager : null
    readonly property bool busy: showManager ? showManager.busy === true : false

    signal recallStart()

    onBusyChanged: {
        if (busy)
            observer.recallStart()
    }
}
