import QtQuick
import GuiSettingsSingleton 1.0
import ConnectionInterfaceSingleton 1.0
import OvQml 1.0

// The Utility page: a list of tabs on the left (the editor's four while offline, the
// console's two while online) and the selected tab's page on the right. The show,
// scene and library pages stand above the working-folder strip. An index past the end
// of the list now shown (after going online on the fourth tab) selects the automatic
// mic mixer, so that page stays in view.
Item {
    id: root
    objectName: "utilityPage"

    // The hub's members the page follows; null while they do not exist.
    property var connectionManager: ConnectionInterface.connectionManager ?? null
    property var workingFSManager: ConnectionInterface.workingFSManager ?? null

    readonly property bool offline: connectionManager ? connectionManager.offlineMode === true : false

    // Design size 2048 x 1416; the button sizes are the GUI's standard ones.
    readonly property real widthScalingFactor: width / 2048
    readonly property real heightScalingFactor: height / 1416
    readonly property int panelHeight: Math.round(1416 * heightScalingFactor)
    readonly property real cornerRadius: 10 * widthScalingFactor
    readonly property int horizontalGap: Math.round(10 * widthScalingFactor)
    readonly property int verticalGap: Math.round(10 * heightScalingFactor)
    readonly property int buttonHeight: GuiSettings.buttonHeight
    readonly property int buttonWidth: GuiSettings.buttonWidth
    // The image buttons of the file pages.
    readonly property int fileImageButtonWidth: Math.round(200 * widthScalingFactor)
    readonly property int fileImageButtonHeight: Math.round(100 * heightScalingFactor)

    readonly property var editorTabs: [
        { buttonText: "Shows", id: MenuManager.Utility_Shows },
        { buttonText: "Scenes", id: MenuManager.Utility_Scenes },
        { buttonText: "Libraries", id: MenuManager.Utility_Libraries },
        { buttonText: "AMM", id: MenuManager.Utility_AMM }
    ]
    readonly property var liveTabs: [
        { buttonText: "AMM", id: MenuManager.Utility_AMM },
        { buttonText: "TZ Drive", id: MenuManager.Utility_TZDrive }
    ]
    readonly property var tabs: offline ? editorTabs : liveTabs
    readonly property int selectedId: tabList.currentIndex >= 0 && tabList.currentIndex < tabs.length
                                      ? tabs[tabList.currentIndex].id : MenuManager.Utility_AMM
    readonly property bool showsFilePage: selectedId === MenuManager.Utility_Shows
                                          || selectedId === MenuManager.Utility_Scenes
                                          || selectedId === MenuManager.Utility_Libraries

    readonly property alias tabList: tabList
    readonly property alias workingFolderStrip: workingFolderStrip
    readonly property alias showsSlot: showsSlot
    property alias currentIndex: tabList.currentIndex

    // What the file pages get: image buttons of 200 x 100 units, the page's standard
    // sizes for their other controls.
    readonly property var filePageSizes: ({
        buttonWidth: () => root.fileImageButtonWidth,
        buttonHeight: () => root.fileImageButtonHeight,
        stdGuiItemWidth: () => root.buttonWidth,
        stdGuiItemHeight: () => root.buttonHeight
    })

    Connections {
        target: root.workingFSManager
        function onWorkingDirUrlChanged() {
            const page = showsSlot.item
            if (page && typeof page.resetShowSelection === "function")
                page.resetShowSelection()
        }
    }

    Item {
        id: leftPanel
        objectName: "utilityLeftPanel"
        x: root.horizontalGap
        width: root.buttonWidth
        height: root.panelHeight

        SelectionList {
            id: tabList
            objectName: "utilityTabList"
            width: parent.width
            height: itemHeight * root.tabs.length
            model: root.tabs
            font: GuiSettings.fontSettings.normalFamily
            fontPixelSize: GuiSettings.fontSettings.normalPixelSize
            itemHeight: root.buttonHeight
            radius: root.cornerRadius
            currentIndex: 0
        }
    }

    Item {
        id: mainPanel
        objectName: "utilityMainPanel"
        x: leftPanel.x + leftPanel.width + root.horizontalGap
        width: Math.max(0, root.width - x - root.horizontalGap)
        height: root.panelHeight

        // The show, scene and library pages, above the working-folder strip.
        Item {
            id: fileArea
            objectName: "utilityFileArea"
            width: parent.width
            height: Math.max(0, parent.height - workingFolderStrip.height)
            visible: root.showsFilePage

            SubPageSlot {
                id: showsSlot
                objectName: "utilityShowsSlot"
                anchors.fill: parent
                host: root
                overrides: root.filePageSizes
                visible: root.selectedId === MenuManager.Utility_Shows
                sourceComponent: ShowFileManager { objectName: "ShowFileManager" }
            }

            SubPageSlot {
                objectName: "utilityScenesSlot"
                anchors.fill: parent
                host: root
                overrides: root.filePageSizes
                visible: root.selectedId === MenuManager.Utility_Scenes
                sourceComponent: SceneFileManager { objectName: "SceneFileManager" }
            }

            SubPageSlot {
                objectName: "utilityLibrariesSlot"
                anchors.fill: parent
                host: root
                overrides: root.filePageSizes
                visible: root.selectedId === MenuManager.Utility_Libraries
                sourceComponent: LibraryFileManager { objectName: "LibraryFileManager" }
            }
        }

        SubPageSlot {
            id: workingFolderStrip
            objectName: "utilityWorkingFolderStrip"
            anchors.bottom: parent.bottom
            width: parent.width
            height: 2 * root.buttonHeight
            host: root
            visible: root.showsFilePage
            sourceComponent: WorkingDirectoryBrowser { objectName: "WorkingDirectoryBrowser" }
        }

        SubPageSlot {
            objectName: "utilityAmmSlot"
            anchors.fill: parent
            host: root
            visible: root.selectedId === MenuManager.Utility_AMM
            sourceComponent: PagePlaceholder { pageName: "AMM" }
        }

        SubPageSlot {
            objectName: "utilityTZDriveSlot"
            anchors.fill: parent
            host: root
            visible: root.selectedId === MenuManager.Utility_TZDrive
            sourceComponent: PagePlaceholder { pageName: "TZDrivePage" }
        }
    }
}
