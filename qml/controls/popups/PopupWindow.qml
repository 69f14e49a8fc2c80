import QtQuick
import GuiSettingsSingleton 1.0

// A titled frame shown as popup content: the title bar on top, the delegate below it,
// and an optional close button at the top right. A press outside the frame closes the
// popup; a right press also reaches the items below, so a right-click menu can open
// again at once.
Item {
    id: popupWindow

    property string title: ""
    property Component delegate: null
    property bool modal: true
    property bool hasCloseButton: false
    readonly property bool hasWindow: typeof mainWindow !== "undefined" && mainWindow !== null
    property real contentWidth: hasWindow ? mainWindow.width / 2 : width / 2
    property real contentHeight: hasWindow ? mainWindow.height / 2 : height / 2
    property real titleBarHeight: hasWindow ? 2 * mainWindow.buttonHeight : 0
    property font font: Qt.font({
        family: GuiSettings.fontSettings.normalFamily,
        pixelSize: Math.max(1, GuiSettings.fontSettings.normalPixelSize)
    })
    readonly property alias contentItem: delegateLoader.item
    readonly property var activeTheme: typeof theme !== "undefined" ? theme : null

    signal modalBackgroundPressed()
    signal modalBackgroundReleased()

    function closePopup() {
        if (parent && typeof parent.closePopup === "function")
            parent.closePopup()
    }

    anchors.fill: parent

    MouseArea {
        objectName: "windowModalBackground"
        anchors.fill: parent
        enabled: popupWindow.modal
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        onPressed: (mouse) => {
            popupWindow.modalBackgroundPressed()
            popupWindow.closePopup()
            if (mouse.button === Qt.RightButton)
                mouse.accepted = false
        }
        onReleased: (mouse) => {
            if (containsMouse)
                popupWindow.modalBackgroundReleased()
        }
    }

    Rectangle {
        id: frame
        objectName: "windowFrame"
        anchors.centerIn: parent
        width: popupWindow.contentWidth
        height: popupWindow.contentHeight + popupWindow.titleBarHeight + 2 * GuiSettings.fixedGap
        gradient: popupWindow.activeTheme && popupWindow.activeTheme.backgroundGradient
                  ? popupWindow.activeTheme.backgroundGradient : null
        color: popupWindow.activeTheme && popupWindow.activeTheme.backgroundColor !== undefined
               ? popupWindow.activeTheme.backgroundColor : "#0a5c64"
        radius: typeof cornerRadius !== "undefined" ? cornerRadius : 0
        border.color: "#808080"
        border.width: 1

        // Presses inside the frame stay inside.
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
        }

        Item {
            id: titleBar
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            height: popupWindow.titleBarHeight

            Text {
                objectName: "windowTitle"
                anchors.fill: parent
                anchors.leftMargin: 2 * GuiSettings.fixedGap
                anchors.rightMargin: 2 * GuiSettings.fixedGap
                text: popupWindow.title
                color: "white"
                font: popupWindow.font
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
            }
        }

        Loader {
            id: delegateLoader
            objectName: "windowContent"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: titleBar.bottom
            anchors.bottom: parent.bottom
            anchors.leftMargin: 2 * GuiSettings.fixedGap
            anchors.rightMargin: 2 * GuiSettings.fixedGap
            anchors.topMargin: GuiSettings.fixedGap
            anchors.bottomMargin: GuiSettings.fixedGap
            sourceComponent: popupWindow.delegate
        }

        Item {
            objectName: "windowCloseButton"
            visible: popupWindow.hasCloseButton
            anchors.right: parent.right
            anchors.top: parent.top
            width: GuiSettings.buttonHeight
            height: GuiSettings.buttonHeight

            Image {
                anchors.centerIn: parent
                readonly property real side: 30 * (popupWindow.hasWindow ? mainWindow.heightScalingFactor
                                                                         : GuiSettings.heightScalingFactor)
                width: side
                height: side
                sourceSize.width: Math.max(1, Math.ceil(side))
                sourceSize.height: Math.max(1, Math.ceil(side))
                source: "qrc:/CloseIcon"
                fillMode: Image.PreserveAspectFit
                smooth: true
            }

            MouseArea {
                anchors.fill: parent
                onReleased: (mouse) => {
                    if (containsMouse)
                        popupWindow.closePopup()
                }
            }
        }
    }
}
