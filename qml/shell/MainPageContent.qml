import QtQuick
import OvQml 1.0

// What the main page shows: its background, the title bar over one content page at a
// time, the session menu and the item options menu. The main page makes it the first
// time it shows and keeps it, so a start that shows only the login pages neither reads
// these types nor makes them. Pages reach titleBar, processingPage, itemOptionsMenu and
// sessionMenu by their ids; the main page reaches the options menu through its alias.
Item {
    id: mainPageContent
    objectName: "mainPageContent"

    readonly property alias itemOptionsMenu: itemOptionsMenu

    function updateSafeArea() {
        mainFrame.updateSafeArea()
    }

    Rectangle {
        objectName: "mainPageBackground"
        anchors.fill: parent
        color: mainWindow.theme.backgroundColor
    }

    SafeArea {
        id: mainFrame

        TitleBar {
            id: titleBar
            objectName: "titleBar"
            width: parent.width
            height: Math.round(120 / 1536 * mainPage.height)
            onLogoutClicked: sessionMenu.state = sessionMenu.state === "visible" ? "hidden" : "visible"
            onLibButtonClicked: mainPageContent.openLibraryPopup()
            onTitleMenuBackClickedSignal: (page) => processingPage.titleMenuBackClickedSignal(page)
        }

        // One page at a time, chosen by the menu's selected page.
        Item {
            id: pageArea
            objectName: "pageArea"
            anchors.top: titleBar.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom

            PageSlot {
                id: processingPage
                objectName: "processingPage"
                anchors.fill: parent
                // Set and cleared at once, it makes the page drop and rebuild what it shows.
                property bool visibilityOverride: false
                signal titleMenuBackClickedSignal(int page)
                visible: (mainPage.selectedPage === MenuManager.Processing
                          || mainPage.selectedPage === MenuManager.Routing) && !visibilityOverride
                onTitleMenuBackClickedSignal: (page) => { if (item) item.titleMenuBackClickedSignal(page) }
                sourceComponent: ProcessingPage { visibilityOverride: processingPage.visibilityOverride }
            }

            PageSlot {
                objectName: "meterPage"
                anchors.fill: parent
                visible: mainPage.selectedPage === MenuManager.Meters
                sourceComponent: PagePlaceholder { pageName: "Meters" }
            }

            PageSlot {
                objectName: "scenesPage"
                anchors.fill: parent
                visible: mainPage.selectedPage === MenuManager.Scenes
                source: "qrc:/ScenesPage.qml"
            }

            PageSlot {
                objectName: "setupPage"
                anchors.fill: parent
                visible: mainPage.selectedPage === MenuManager.Setup
                source: "qrc:/Setup.qml"
            }

            PageSlot {
                objectName: "utilityPage"
                anchors.fill: parent
                visible: mainPage.selectedPage === MenuManager.Utility
                source: "qrc:/Utility.qml"
            }

            PageSlot {
                objectName: "ioPatchPage"
                anchors.fill: parent
                visible: mainPage.selectedPage === MenuManager.IOPatch
                sourceComponent: PagePlaceholder { pageName: "IO Patch" }
            }

            PageSlot {
                objectName: "devPage"
                anchors.fill: parent
                visible: mainPage.selectedPage === MenuManager.DevPage
                source: "qrc:/DevPage.qml"
            }
        }
    }

    SessionMenu {
        id: sessionMenu
        objectName: "sessionMenu"
        anchors.fill: parent
        onHelpRequested: helpPage.openHelp()
        onLogoutRequested: mainPage.showLogoutDialog()
    }

    ItemOptionsDialog {
        id: itemOptionsMenu
        objectName: "itemOptionsMenu"
    }

    Connections {
        target: mainConnectionPages.uiConnectionStateMachine
        function onConnectionWarning() {
            processingPage.visibilityOverride = true
            processingPage.visibilityOverride = false
        }
    }

    // The libraries of what is selected; made at each opening, read at the first.
    property Component libraryPopup: null
    function openLibraryPopup() {
        if (!libraryPopup)
            libraryPopup = Qt.createComponent("qrc:/LibraryPopup.qml")
        if (libraryPopup.status === Component.Ready)
            popupMgr.createPopup(libraryPopup, {})
        else
            console.warn("Library popup not available:", libraryPopup.errorString())
    }
}
