import QtQuick
import QtTest
import GuiSettingsSingleton 1.0
import ConnectionInterfaceSingleton 1.0
import OvQml 1.0
import "qrc:/"

// The Utility page: its two tab lists, the page kept in view when the list shrinks
// under the selection, the working-folder strip of the file pages and what the file
// pages are given.
SetupWindowStub {
    id: mainWindow
    width: 1024
    height: 708

    Component {
        id: utilityComponent
        Utility {
            width: mainWindow.width
            height: mainWindow.height
        }
    }

    Component {
        id: connectionStandIn
        QtObject {
            property bool offlineMode: false
            signal cleanupSignal()
        }
    }

    Component {
        id: workingFolderStandIn
        QtObject {
            signal workingDirUrlChanged()
        }
    }

    // The show page as the Utility page sees it: its sizes and its selection reset.
    Component {
        id: showPageStandIn
        Item {
            property int resets: 0
            property int buttonWidth: 0
            property int buttonHeight: 0
            property int stdGuiItemWidth: 0
            property int stdGuiItemHeight: 0
            property real widthScalingFactor: 0
            function resetShowSelection() { resets++ }
        }
    }

    TestCase {
        name: "Utility"
        when: windowShown

        function init() {
            failOnWarning(/.?/)
        }

        function makePage(offline) {
            const connection = createTemporaryObject(connectionStandIn, this, { offlineMode: offline })
            const page = createTemporaryObject(utilityComponent, mainWindow, { connectionManager: connection })
            verify(page !== null)
            return page
        }

        function visiblePages(page) {
            let names = []
            const collect = (items) => {
                for (let i = 0; i < items.length; ++i) {
                    const child = items[i]
                    if (!child.visible)
                        continue
                    if (child.item !== undefined && child.item !== null)
                        names.push(child.item.pageName !== undefined ? child.item.pageName : child.item.objectName)
                    else if (child.children.length > 0)
                        collect(child.children)
                }
            }
            collect(findChild(page, "utilityMainPanel").children)
            return names.sort()
        }

        function select(page, index) {
            const tabs = page.tabList
            mouseClick(tabs, tabs.width / 2, (index + 0.5) * tabs.itemHeight)
            compare(page.currentIndex, index)
        }

        function test_withoutTheHubMembersAndThenWithThem() {
            const page = createTemporaryObject(utilityComponent, mainWindow,
                                               { connectionManager: null, workingFSManager: null })
            verify(page !== null)
            compare(page.tabs.map(tab => tab.buttonText), ["AMM", "TZ Drive"])
            page.connectionManager = ConnectionInterface.connectionManager
            page.workingFSManager = ConnectionInterface.workingFSManager
            compare(page.selectedId, page.tabs[0].id)
        }

        function test_tabs_data() {
            return [
                { tag: "offline", offline: true, texts: ["Shows", "Scenes", "Libraries", "AMM"],
                  ids: [MenuManager.Utility_Shows, MenuManager.Utility_Scenes, MenuManager.Utility_Libraries,
                        MenuManager.Utility_AMM],
                  pages: [["ShowFileManager", "WorkingDirectoryBrowser"], ["SceneFileManager", "WorkingDirectoryBrowser"],
                          ["LibraryFileManager", "WorkingDirectoryBrowser"], ["AMM"]] },
                { tag: "online", offline: false, texts: ["AMM", "TZ Drive"],
                  ids: [MenuManager.Utility_AMM, MenuManager.Utility_TZDrive], pages: [["AMM"], ["TZDrivePage"]] }
            ]
        }

        function test_tabs(data) {
            const page = makePage(data.offline)
            compare(page.tabs.map(tab => tab.buttonText), data.texts)
            compare(page.currentIndex, 0)
            for (let i = data.texts.length - 1; i >= 0; --i) {
                select(page, i)
                compare(page.selectedId, data.ids[i])
                compare(visiblePages(page), data.pages[i].slice().sort())
            }
        }

        // The fourth tab offline is past the end of the online list: AMM stays.
        function test_ammStaysWhenGoingOnlineOnTheFourthTab() {
            const page = makePage(true)
            select(page, 3)
            page.connectionManager.offlineMode = false
            compare(page.tabs.length, 2)
            compare(page.currentIndex, 3)
            compare(page.selectedId, MenuManager.Utility_AMM)
            compare(visiblePages(page), ["AMM"])
            verify(!page.workingFolderStrip.visible)
        }

        function test_tzDriveBecomesScenesWhenGoingOffline() {
            const page = makePage(false)
            select(page, 1)
            compare(visiblePages(page), ["TZDrivePage"])
            page.connectionManager.offlineMode = true
            compare(page.currentIndex, 1)
            compare(page.tabList.currentItem.children[0].text, "Scenes")
            compare(page.selectedId, MenuManager.Utility_Scenes)
            verify(page.workingFolderStrip.visible)
            compare(visiblePages(page), ["SceneFileManager", "WorkingDirectoryBrowser"])
        }

        function test_geometry_data() {
            return [
                { tag: "design size", width: 2048, height: 1416, gap: 10, image: [200, 100] },
                { tag: "half size", width: 1024, height: 708, gap: 5, image: [100, 50] }
            ]
        }

        function test_geometry(data) {
            const page = makePage(true)
            page.width = data.width
            page.height = data.height
            const left = findChild(page, "utilityLeftPanel")
            const main = findChild(page, "utilityMainPanel")
            compare(left.x, data.gap)
            compare(left.width, GuiSettings.buttonWidth)
            compare(page.tabList.itemHeight, GuiSettings.buttonHeight)
            compare(main.x, 2 * data.gap + GuiSettings.buttonWidth)
            compare(main.width, data.width - 3 * data.gap - GuiSettings.buttonWidth)
            const strip = page.workingFolderStrip
            compare(strip.height, 2 * GuiSettings.buttonHeight)
            compare(strip.y + strip.height, main.height)
            const files = findChild(page, "utilityFileArea")
            compare(files.height, main.height - strip.height)
            compare(page.fileImageButtonWidth, data.image[0])
            compare(page.fileImageButtonHeight, data.image[1])
        }

        function test_showPageGetsItsSizesAndItsSelectionReset() {
            const page = makePage(true)
            const folders = createTemporaryObject(workingFolderStandIn, this)
            page.workingFSManager = folders
            page.showsSlot.sourceComponent = showPageStandIn
            const shows = page.showsSlot.item
            compare(shows.buttonWidth, page.fileImageButtonWidth)
            compare(shows.buttonHeight, page.fileImageButtonHeight)
            compare(shows.stdGuiItemWidth, GuiSettings.buttonWidth)
            compare(shows.stdGuiItemHeight, GuiSettings.buttonHeight)
            compare(shows.widthScalingFactor, page.widthScalingFactor)
            folders.workingDirUrlChanged()
            compare(shows.resets, 1)
            // A page without a selection to reset is left alone.
            page.showsSlot.sourceComponent = null
            folders.workingDirUrlChanged()
        }
    }
}
