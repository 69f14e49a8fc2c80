import QtQuick
import OvQml 1.0
import GuiSettingsSingleton 1.0
import ConnectionInterfaceSingleton 1.0

// The bar above every page: the logout button, the console's name, the library button,
// the seven page buttons, the scene information and the logo. Its design size is
// 2048 x 120; everything in it scales by its own factors.
Item {
    id: titleBar

    readonly property real w: width / 2048
    readonly property real h: height / 120
    readonly property int buttonHeight: Math.round(70 * h)
    readonly property int buttonWidth: Math.round(200 * w)
    readonly property int horizontalGap: Math.round(10 * w)
    readonly property real cornerRadius: 10 * w
    readonly property int toolbarButtonWidth: Math.round(150 * w)
    readonly property int toolbarButtonHeight: Math.round(100 * h)

    readonly property var menu: ConnectionInterface.menu
    readonly property var normalConnection: ConnectionInterface.connectionManager
                                            ? ConnectionInterface.connectionManager.normalConnection : null
    readonly property var sceneManager: ConnectionInterface.sceneManager
    readonly property string offlineUnitString: menu && menu.editorSettings ? menu.editorSettings.offlineUnitString : ""
    readonly property int selectedPage: menu ? menu.selectedPage : MenuManager.Processing

    // The library button asks the library manager's helper whether a library exists for
    // what is selected; until there is one the button stays disabled.
    readonly property var libraryHelper: ConnectionInterface.libraryManager && ConnectionInterface.libraryManager.qmlHelper
                                         ? ConnectionInterface.libraryManager.qmlHelper : null
    readonly property bool libraryAvailable: libraryHelper !== null && typeof libraryHelper.hasLibs === "function"
                                             && libraryHelper.hasLibs(selectedProcessingTypeId(), selectedPage,
                                                                      patchHasLib(), selectedChannel()) === true

    property string informationMessage: ""
    property color informationColor: "white"
    readonly property bool showingMessage: messageTimer.running

    signal logoutClicked()
    signal libButtonClicked()
    signal titleMenuClickedSignal(int page)
    signal titleMenuBackClickedSignal(int page)

    // Shows the message instead of the scene information for 2000 ms, counted again
    // from each call; a colour given stays for later messages.
    function showInformationMessage(message, messageColor) {
        informationMessage = message
        if (messageColor !== undefined && messageColor !== null && messageColor !== "")
            informationColor = messageColor
        messageTimer.restart()
    }

    function pagePressed(page) {
        if (!menu)
            return
        if (menu.selectedPage === page) {
            titleMenuBackClickedSignal(page)
        } else {
            menu.selectedPage = page
            titleMenuClickedSignal(page)
        }
    }

    function selectedProcessingTypeId() {
        if (!menu || !menu.processingTypeList)
            return -1
        const tab = menu.processingTypeList.get(menu.selectedProcessingIndex)
        return tab ? tab.typeId : -1
    }

    function patchHasLib() {
        const patch = ConnectionInterface.ioPatchManager
        return patch ? patch.hasLib === true : false
    }

    function selectedChannel() {
        const channels = ConnectionInterface.channelManager
        return channels && channels.selected ? channels.selected.channel : null
    }

    Timer {
        id: messageTimer
        interval: 2000
    }

    // The logout button.
    Item {
        id: logoutButton
        objectName: "logoutButton"
        x: titleBar.horizontalGap
        anchors.verticalCenter: parent.verticalCenter
        width: titleBar.buttonWidth
        height: titleBar.buttonHeight

        VectorImage {
            anchors.centerIn: parent
            width: Math.round(70 * titleBar.h)
            height: width
            imageWidth: 68
            imageHeight: 68
            source: "qrc:/LogoutIcon"
        }

        MouseArea {
            anchors.fill: parent
            onPressed: titleBar.logoutClicked()
        }
    }

    Text {
        id: consoleName
        objectName: "consoleName"
        anchors.left: logoutButton.right
        anchors.right: libButton.left
        anchors.verticalCenter: parent.verticalCenter
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideMiddle
        color: "white"
        font.family: GuiSettings.fontSettings.normalFamily
        font.pixelSize: Math.max(1, GuiSettings.fontSettings.normalPixelSize)
        text: !titleBar.normalConnection ? ""
              : titleBar.normalConnection.isOffline ? titleBar.offlineUnitString
              : titleBar.normalConnection.nameFromIP(titleBar.normalConnection.hostIPAddress)
    }

    LatchingButton {
        id: libButton
        objectName: "libButton"
        anchors.right: pagePanel.left
        anchors.rightMargin: 2 * titleBar.horizontalGap
        anchors.verticalCenter: parent.verticalCenter
        width: titleBar.toolbarButtonHeight - (typeof mainWindow !== "undefined" && mainWindow ? mainWindow.verticalGap : 0)
        height: width
        radius: width / 2
        text: "Lib"
        color: "yellow"
        gradient: null
        textColor: "black"
        latchingColor: "yellow"
        latchingTextColor: "black"
        fontFamily: GuiSettings.fontSettings.normalFamily
        fontPixelSize: Math.max(1, GuiSettings.fontSettings.normalPixelSize)
        enableExternalControl: true
        externalValue: GuiSettings.isFaderTest
        enabled: titleBar.libraryAvailable
        opacity: enabled ? 1 : 0.3
        onClicked: titleBar.libButtonClicked()
    }

    // The page buttons over their rounded panel, centred in the bar.
    Rectangle {
        id: pagePanel
        objectName: "pagePanel"
        anchors.horizontalCenter: parent.horizontalCenter
        y: Math.round(5 * titleBar.h)
        width: pageRow.width
        height: pageRow.height
        radius: titleBar.cornerRadius
        border.color: "white"
        border.width: 1
        gradient: Gradient {
            GradientStop { position: 0.0; color: Qt.rgba(1, 1, 1, 0.25) }
            GradientStop { position: 1.0; color: Qt.rgba(1, 1, 1, 0.01) }
        }

        Row {
            id: pageRow
            spacing: Math.round(20 * titleBar.w)

            Repeater {
                id: pageButtons
                model: [
                    { text: "Processing", icon: "qrc:/ProcessingIcon", selectedIcon: "qrc:/ProcessingIconInverted", page: MenuManager.Processing },
                    { text: "Routing", icon: "qrc:/RoutingIcon", selectedIcon: "qrc:/RoutingIconInverted", page: MenuManager.Routing },
                    { text: "Meters", icon: "qrc:/MetersIcon", selectedIcon: "qrc:/MetersIconInverted", page: MenuManager.Meters },
                    { text: "Scenes", icon: "qrc:/ScenesIcon", selectedIcon: "qrc:/ScenesIconInverted", page: MenuManager.Scenes },
                    { text: "Setup", icon: "qrc:/SetupIcon", selectedIcon: "qrc:/SetupIconInverted", page: MenuManager.Setup },
                    { text: "Utility", icon: "qrc:/UtilityIcon", selectedIcon: "qrc:/UtilityIconInverted", page: MenuManager.Utility },
                    { text: "IO Patch", icon: "qrc:/IOIcon", selectedIcon: "qrc:/IOIconInverted", page: MenuManager.IOPatch }
                ]
                delegate: TitlePageButton {
                    objectName: "pageButton_" + modelData.text
                    width: titleBar.toolbarButtonWidth
                    height: titleBar.toolbarButtonHeight
                    text: modelData.text
                    iconSource: modelData.icon
                    selectedIconSource: modelData.selectedIcon
                    selected: titleBar.selectedPage === modelData.page
                    heightFactor: titleBar.h
                    cornerRadius: titleBar.cornerRadius
                    onPressedSignal: titleBar.pagePressed(modelData.page)
                }
            }
        }
    }

    Text {
        id: information
        objectName: "informationText"
        anchors.left: pagePanel.right
        anchors.leftMargin: titleBar.horizontalGap
        anchors.right: logo.left
        anchors.rightMargin: titleBar.horizontalGap
        anchors.verticalCenter: parent.verticalCenter
        textFormat: Text.StyledText
        horizontalAlignment: titleBar.showingMessage ? Text.AlignHCenter : Text.AlignLeft
        elide: titleBar.showingMessage ? Text.ElideRight : Text.ElideNone
        color: titleBar.showingMessage ? titleBar.informationColor : "white"
        font.family: GuiSettings.fontSettings.normalFamily
        font.pixelSize: Math.max(1, GuiSettings.fontSettings.smallPixelSize)
        text: titleBar.showingMessage ? titleBar.informationMessage
              : "Current: " + (titleBar.sceneManager ? titleBar.sceneManager.currentScene : "")
                + "<br>" + "Next: " + (titleBar.sceneManager ? titleBar.sceneManager.nextScene : "")
    }

    VectorImage {
        id: logo
        objectName: "logo"
        anchors.right: parent.right
        anchors.rightMargin: 54 * titleBar.w
        anchors.verticalCenter: parent.verticalCenter
        height: 69 * titleBar.h
        width: height * 480 / 200
        imageWidth: 480
        imageHeight: 200
        fillMode: Image.PreserveAspectFit
        source: "qrc:/Logo"
    }
}
