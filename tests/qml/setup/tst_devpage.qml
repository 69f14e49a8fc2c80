import QtQuick
import QtTest
import GuiSettingsSingleton 1.0
import OvQml 1.0
import "qrc:/"

// The developer page: its bar and tabs, "[X]", and the image viewer that sends a dropped
// picture at the console screen's size and nothing for anything else.
SetupWindowStub {
    id: mainWindow
    width: 1024
    height: 708

    Component {
        id: pageComponent
        DevPage {
            anchors.fill: parent
            devDriver: recordingDevDriver
        }
    }

    Component {
        id: menuStandIn
        QtObject {
            property int selectedPage: MenuManager.DevPage
        }
    }

    TestCase {
        name: "DevPage"
        when: windowShown

        function init() {
            failOnWarning(/.?/)
            recordingDevDriver.clear()
        }

        function tab(page, index) {
            return findChild(page, "devPageTab" + index)
        }

        function test_barAndTabs() {
            const page = createTemporaryObject(pageComponent, mainWindow)
            compare(page.color, Qt.color("black"))
            compare(page.bar.height, 96 * GuiSettings.heightScalingFactor)
            compare(page.bar.color, Qt.color("#232323"))
            compare(tab(page, 0).children[0].text, "ImageViewer")
            compare(tab(page, 1).children[0].text, "Gui Tests")
            compare(tab(page, 0).width, page.width / 6)
            compare(tab(page, 1).x, page.width / 6)
            compare(tab(page, 0).color, Qt.color("grey"))
            compare(tab(page, 1).color, Qt.color("#222222"))
            compare(findChild(page, "devPageClose").text, "[X]")
            compare(page.content.item.objectName, "devPageImageViewer")

            // A press that ends outside the tab selects nothing.
            mousePress(tab(page, 1))
            mouseMove(tab(page, 1), -10, -10)
            mouseRelease(tab(page, 1), -10, -10)
            compare(page.currentTab, 0)
            mouseClick(tab(page, 1))
            compare(page.currentTab, 1)
            compare(tab(page, 1).color, Qt.color("grey"))
            compare(page.content.item, null)
            mouseClick(tab(page, 0))
            compare(page.currentTab, 0)
            tryVerify(() => page.content.item !== null)
            compare(page.content.item.objectName, "devPageImageViewer")
        }

        function test_closeHidesThePageThroughTheNavigation() {
            const menu = createTemporaryObject(menuStandIn, this)
            const page = createTemporaryObject(pageComponent, mainWindow, { menu: menu })
            mouseClick(findChild(page, "devPageClose"))
            compare(menu.selectedPage, MenuManager.Processing)
            verify(page.visible)
        }

        function test_closeWithoutNavigationHidesThePage() {
            const page = createTemporaryObject(pageComponent, mainWindow, { menu: null })
            mouseClick(findChild(page, "devPageClose"))
            verify(!page.visible)
        }

        function test_aDroppedPictureIsSentAtTheScreensSize() {
            const page = createTemporaryObject(pageComponent, mainWindow)
            const viewer = page.content.item
            const screen = viewer.screen
            compare(screen.width, 800)
            compare(screen.height, 480)
            compare(screen.color, Qt.color("#333333"))
            const url = testTools.writeImage("small.png", 40, 30, "#ff0000")
            testTools.dragUrls(viewer, 10, 10, [url], "hover")
            compare(screen.color, Qt.color("gray"))
            testTools.dragUrls(viewer, 10, 10, [url], "leave")
            compare(screen.color, Qt.color("white"))
            testTools.dragUrls(viewer, 10, 10, [url], "drop")
            compare(screen.color, Qt.color("white"))
            tryCompare(recordingDevDriver, "count", 1, 5000)
            compare(recordingDevDriver.lastWidth, 800)
            compare(recordingDevDriver.lastHeight, 480)
            compare(recordingDevDriver.lastPixel(400, 240), "#ff0000")
            // The same picture again is sent again.
            testTools.dragUrls(viewer, 10, 10, [url], "drop")
            tryCompare(recordingDevDriver, "count", 2, 5000)
        }

        function test_aDropThatIsNoPictureSendsNothing_data() {
            return [
                { tag: "a text file", name: "notes.txt", text: "not a picture",
                  warning: /not an image, nothing sent/ },
                { tag: "a picture name on other content", name: "broken.png", text: "not a picture",
                  warning: /not an image, nothing sent/, decoder: true }
            ]
        }

        function test_aDropThatIsNoPictureSendsNothing(data) {
            const page = createTemporaryObject(pageComponent, mainWindow)
            const viewer = page.content.item
            const url = testTools.writeText(data.name, data.text)
            if (data.decoder)
                ignoreWarning(/Error decoding/)
            ignoreWarning(data.warning)
            testTools.dragUrls(viewer, 10, 10, [url], "drop")
            wait(100)
            compare(recordingDevDriver.count, 0)
        }

        function test_withoutADriverNothingIsSent() {
            const page = createTemporaryObject(pageComponent, mainWindow, { devDriver: null })
            const url = testTools.writeImage("alone.png", 8, 8, "#00ff00")
            ignoreWarning(/no developer driver, nothing sent/)
            testTools.dragUrls(page.content.item, 10, 10, [url], "drop")
            tryVerify(() => page.content.item.image.status === Image.Ready)
            wait(100)
            compare(recordingDevDriver.count, 0)
        }

        function test_aDropWithoutFilesSendsNothing() {
            const page = createTemporaryObject(pageComponent, mainWindow)
            ignoreWarning(/a drop without a file, nothing sent/)
            testTools.dragUrls(page.content.item, 10, 10, [], "drop")
            wait(50)
            compare(recordingDevDriver.count, 0)
        }
    }
}
