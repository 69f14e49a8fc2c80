import QtQuick

// Fills its parent with its content, made the first time it is shown (it and every
// parent visible), or earlier when active is set, and kept from then on. A page that waits hidden at start costs only
// this loader until someone first sees it.
Loader {
    id: loader

    anchors.fill: parent
    active: false

    onVisibleChanged: if (visible) active = true
    Component.onCompleted: if (visible) active = true
}
