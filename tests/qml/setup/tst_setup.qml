import QtQuick
import QtTest
import ConnectionInterfaceSingleton 1.0
import "qrc:/"

// The Setup page and its Audio tab: the tab lists online and offline, the strip-type
// list of the strip-assignment tab, the cleanup, and the Audio tab's one page at a time.
SetupWindowStub {
    id: mainWindow
    width: 1024
    height: 708

    Component {
        id: setupComponent
        Setup {
            width: mainWindow.width
            height: mainWindow.height
        }
    }

    // The connection manager as the page sees it: the offline flag and the cleanup.
    Component {
        id: connectionStandIn
        QtObject {
            property bool offlineMode: false
            signal cleanupSignal()
        }
    }

    TestCase {
        name: "Setup"
        when: windowShown

        readonly property var layerManager: ConnectionInterface.layerManager

        function init() {
            failOnWarning(/.?/)
        }

        function makePage(offline) {
            const connection = createTemporaryObject(connectionStandIn, this, { offlineMode: offline })
            const page = createTemporaryObject(setupComponent, mainWindow, { connectionManager: connection })
            verify(page !== null)
            return page
        }

        function tabTexts(page) {
            return page.tabList.model.map(entry => entry.buttonText)
        }

        function visibleSlots(page) {
            const slots = page.subPages.children
            let names = []
            for (let i = 0; i < slots.length; ++i) {
                if (slots[i].visible)
                    names.push(slots[i].item.pageName !== undefined ? slots[i].item.pageName : slots[i].item.objectName)
            }
            return names
        }

        function test_withoutTheHubMembersAndThenWithThem() {
            const page = createTemporaryObject(setupComponent, mainWindow,
                                               { connectionManager: null, layerManager: null })
            verify(page !== null)
            compare(tabTexts(page)[0], "Custom Strip")
            compare(page.stripTypeList.model, null)
            compare(page.stripTypeList.count, 0)
            page.connectionManager = ConnectionInterface.connectionManager
            page.layerManager = layerManager
            verify(page.stripTypeList.model !== null)
            verify(page.stripTypeList.count > 0)
        }

        function test_tabsOnlineAndOffline_data() {
            return [
                { tag: "online", offline: false,
                  texts: ["Custom Strip", "Audio", "Mixer Config", "Ganging", "Stagio"] },
                { tag: "offline", offline: true,
                  texts: ["Strip Assign", "Audio", "Mixer Config", "Ganging", "Stagio"] }
            ]
        }

        function test_tabsOnlineAndOffline(data) {
            const page = makePage(data.offline)
            compare(tabTexts(page), data.texts)
            compare(page.currentIndex, 0)
            compare(page.stripTypeList.model,
                    data.offline ? layerManager.layerStripTypeList : layerManager.customStripTypeList)
            compare(visibleSlots(page), ["SetupStripAssignContent"])
        }

        // Going offline on "Custom Strip" keeps the tab and shows the layer strip types.
        function test_goingOfflineKeepsTheStripAssignment() {
            const page = makePage(false)
            const list = page.stripTypeList
            verify(list.visible)
            compare(list.model, layerManager.customStripTypeList)
            page.connectionManager.offlineMode = true
            compare(page.currentIndex, 0)
            compare(page.tabList.currentItem.children[0].text, "Strip Assign")
            verify(list.visible)
            compare(list.model, layerManager.layerStripTypeList)
            compare(list.currentIndex, 0)
            compare(visibleSlots(page), ["SetupStripAssignContent"])
        }

        function test_eachTabShowsItsPageAlone_data() {
            return [
                { tag: "Audio", index: 1, page: "setupAudio" },
                { tag: "Mixer Config", index: 2, page: "SetupMixerConfig" },
                { tag: "Ganging", index: 3, page: "SetupGanging" },
                { tag: "Stagio", index: 4, page: "setupStagio" },
                { tag: "Strip Assign", index: 0, page: "SetupStripAssignContent" }
            ]
        }

        function test_eachTabShowsItsPageAlone(data) {
            const page = makePage(true)
            const tabs = page.tabList
            mouseClick(tabs, tabs.width / 2, (data.index + 0.5) * tabs.itemHeight)
            compare(page.currentIndex, data.index)
            compare(visibleSlots(page), [data.page])
            compare(page.stripTypeList.visible, data.index === 0)
        }

        function test_cleanupReturnsBothListsToTheStart() {
            const page = makePage(true)
            verify(page.stripTypeList.count > 1, "the layer strip types need two entries")
            page.stripTypeList.currentIndex = 1
            page.currentIndex = 3
            page.connectionManager.cleanupSignal()
            compare(page.currentIndex, 0)
            compare(page.stripTypeList.currentIndex, 0)
        }

        function test_geometry_data() {
            return [
                { tag: "design size", width: 2048, height: 1416, gap: 10, button: 200, item: 70 },
                { tag: "half size", width: 1024, height: 708, gap: 5, button: 100, item: 35 }
            ]
        }

        function test_geometry(data) {
            const page = makePage(true)
            page.width = data.width
            page.height = data.height
            const left = findChild(page, "setupLeftPanel")
            const main = findChild(page, "setupMainPanel")
            compare(left.x, data.gap)
            compare(left.width, data.button)
            compare(left.height, data.height)
            compare(main.x, 2 * data.gap + data.button)
            compare(main.width, data.width - 3 * data.gap - data.button)
            compare(page.tabList.itemHeight, data.item)
            compare(page.tabList.radius, data.width / 2048 * 10)
            // The strip types stand below the tabs, inside the panel.
            verify(page.stripTypeList.y >= page.tabList.height)
            verify(page.stripTypeList.y + page.stripTypeList.height <= left.height)
            // The Audio page gets the Setup page's sizes.
            const audio = findChild(page, "setupAudio")
            compare(audio.buttonWidth, data.button)
            compare(audio.buttonHeight, data.item)
            compare(audio.horizontalGap, data.gap)
        }

        // The strip-assignment page, once built, says where its lower rectangle lies and
        // follows the strip-type list's index.
        Component {
            id: stripAssignStandIn
            Item {
                property int currentLayerIndex: -1
                property real buttonHeight: 0
                property alias bottomRectangle: lower
                Item { id: lower; y: 400 }
            }
        }

        function test_stripAssignmentPageFollowsTheStripList() {
            const page = makePage(true)
            const slot = findChild(page, "setupStripAssignSlot")
            slot.sourceComponent = stripAssignStandIn
            compare(slot.item.currentLayerIndex, 0)
            compare(slot.item.buttonHeight, page.buttonHeight)
            compare(page.stripTypeList.y, 400)
            page.stripTypeList.currentIndex = 1
            compare(slot.item.currentLayerIndex, 1)
        }
    }

    property int livePages: 0
    property int madePages: 0

    component CountedPage: Item {
        Component.onCompleted: { mainWindow.livePages++; mainWindow.madePages++ }
        Component.onDestruction: mainWindow.livePages--
    }
    Component { id: countedPage0; CountedPage {} }
    Component { id: countedPage1; CountedPage {} }
    Component { id: countedPage2; CountedPage {} }

    Component {
        id: audioComponent
        SetupAudio {
            width: 1000
            height: 700
            buttonWidth: 100
            buttonHeight: 35
            horizontalGap: 5
            verticalGap: 5
            cornerRadius: 5
        }
    }

    TestCase {
        name: "SetupAudio"
        when: windowShown

        function init() {
            failOnWarning(/.?/)
        }

        function test_tabsAndLayout() {
            const audio = createTemporaryObject(audioComponent, mainWindow)
            const tabs = audio.tabList
            compare(tabs.model.map(entry => entry.buttonText), ["PAFL", "SigGen", "Digital I/O"])
            compare(tabs.currentIndex, 0)
            compare(tabs.itemWidth, 100)
            compare(tabs.height, 35)
            compare(tabs.y, 5)
            compare(tabs.x + tabs.width / 2, findChild(audio, "setupAudioPanel").width / 2)
            const panel = findChild(audio, "setupAudioPanel")
            compare(panel.x, 5)
            compare(panel.width, 990)
            compare(panel.height, 695)
            compare(panel.border.color, Qt.color("black"))
        }

        // Only the selected tab's page exists.
        function test_onePageAtATime() {
            const audio = createTemporaryObject(audioComponent, mainWindow)
            const tabs = audio.tabList
            compare(audio.content.item.pageName, "PaflSetup")
            const expected = ["SigGen", "USBSetup", "PaflSetup"]
            for (let i = 0; i < expected.length; ++i) {
                const index = (i + 1) % 3
                mouseClick(tabs, (index + 0.5) * tabs.itemWidth, tabs.height / 2)
                compare(tabs.currentIndex, index)
                compare(audio.content.item.pageName, expected[i])
            }
            // Counted by pages that report their making and their end.
            audio.tabPages = [countedPage0, countedPage1, countedPage2]
            tryCompare(mainWindow, "livePages", 1)
            for (let i = 1; i <= 3; ++i) {
                mouseClick(tabs, ((i % 3) + 0.5) * tabs.itemWidth, tabs.height / 2)
                tryCompare(mainWindow, "livePages", 1)
                compare(mainWindow.madePages, i + 1)
            }
        }
    }
}
