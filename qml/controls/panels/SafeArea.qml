import QtQuick
import QtQuick.Window
import GuiSettingsSingleton 1.0

// Fills its parent less the margins that the platform keeps free around the window.
Rectangle {
    id: safeArea

    readonly property rect clientRectangle: Qt.rect(anchors.leftMargin, anchors.topMargin,
                                                    width - anchors.rightMargin, height - anchors.bottomMargin)
    property bool portrait: GuiSettings.isPortrait

    function updateSafeArea() {
        const margins = GuiSettings.safeAreaMargins(safeArea.Window.window)
        anchors.leftMargin = margins.left
        anchors.topMargin = margins.top
        anchors.rightMargin = margins.right
        anchors.bottomMargin = margins.bottom
    }

    color: "transparent"
    anchors.fill: parent
    onPortraitChanged: updateSafeArea()
    Component.onCompleted: updateSafeArea()
}
