import QtQuick

// A place for one content page of the main page. The page is made the first time the
// slot is shown and kept from then on; hiding the slot only hides it, so start-up pays
// for no hidden page and no page is ever made twice. The page comes from sourceComponent
// or, for a page whose own types start-up should not read either, from its file (source,
// e.g. "qrc:/ScenesPage.qml"), read when the slot is first shown.
Item {
    id: slot

    property Component sourceComponent: null
    property url source
    readonly property alias item: loader.item
    readonly property alias loaded: loader.active

    visible: false

    function loadOnce() {
        if (visible && !loader.active)
            loader.active = true
    }

    onVisibleChanged: loadOnce()
    Component.onCompleted: loadOnce()

    Loader {
        id: loader
        anchors.fill: parent
        active: false
        sourceComponent: slot.sourceComponent
        source: slot.source
    }
}
