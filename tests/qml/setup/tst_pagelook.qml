import QtQuick
import QtTest
import "qrc:/"

// The pages as a user sees them, at the design size and at half of it: each is grabbed
// (and saved to STAGIO_PAGE_SHOTS when that names a folder) and sampled at a few points.
SetupWindowStub {
    id: mainWindow
    width: 2048
    height: 1426

    Component {
        id: connectionStandIn
        QtObject {
            property bool offlineMode: true
            signal cleanupSignal()
        }
    }

    Component {
        id: frameComponent
        Rectangle {
            color: mainWindow.theme.backgroundColor
        }
    }

    Component { id: setupComponent; Setup { anchors.fill: parent } }
    Component { id: utilityComponent; Utility { anchors.fill: parent } }
    Component { id: devComponent; DevPage { anchors.fill: parent; devDriver: recordingDevDriver } }
    Component { id: eulaComponent; EULA { anchors.fill: parent; quitOnDecline: false } }
    Component {
        id: pairComponent
        Item {
            anchors.fill: parent
            // A row of the settings page: the pair takes a third of it for each button.
            Item {
                anchors.centerIn: parent
                width: parent.width / 2
                height: 70 * mainWindow.heightScalingFactor
                ApplyCancel { anchors.fill: parent }
            }
        }
    }
    Component { id: dialogComponent; ItemOptionsDialog {} }

    TestCase {
        name: "PageLook"
        when: windowShown

        function init() {
            failOnWarning(/.?/)
        }

        function cleanup() {
            const open = popupMgr.popups.children
            for (let i = 0; i < open.length; ++i)
                open[i].destroy()
            wait(0)
        }

        function sizes() {
            return [
                { tag: "2048x1416", width: 2048, height: 1416 },
                { tag: "1024x708", width: 1024, height: 708 }
            ]
        }

        function frame(data) {
            mainWindow.width = data.width
            mainWindow.height = Math.round(data.height * 1426 / 1416)
            return createTemporaryObject(frameComponent, mainWindow, { width: data.width, height: data.height })
        }

        // The item drawn on its own at its full size, whatever the test window's size.
        function shoot(item, name, data) {
            let image = null
            const path = testTools.shotFolder !== "" ? testTools.shotFolder + "/" + name + "-" + data.tag + ".png" : ""
            // The result lives only while the callback runs.
            verify(item.grabToImage(result => {
                if (path !== "")
                    result.saveToFile(path)
                image = result.image
            }))
            tryVerify(() => image !== null, 5000)
            const size = testTools.sizeOf(image)
            compare(size.width, Math.round(item.width))
            compare(size.height, Math.round(item.height))
            return { pixel: (x, y) => Qt.color(testTools.pixelOf(image, Math.round(x), Math.round(y))) }
        }

        function sameColour(actual, expected) {
            return Math.abs(actual.r - expected.r) < 0.02 && Math.abs(actual.g - expected.g) < 0.02
                   && Math.abs(actual.b - expected.b) < 0.02
        }

        function test_setup_data() { return sizes() }
        function test_setup(data) {
            const host = frame(data)
            const connection = createTemporaryObject(connectionStandIn, this)
            const page = createTemporaryObject(setupComponent, host, { connectionManager: connection })
            const tabs = page.tabList
            let image = shoot(host, "setup-strips", data)
            // The selected tab is filled white; the others show the page's background.
            const x = page.horizontalGap + 3
            verify(sameColour(image.pixel(x, tabs.itemHeight / 2), Qt.color("white")))
            verify(sameColour(image.pixel(x, 2.5 * tabs.itemHeight), mainWindow.theme.backgroundColor))
            page.currentIndex = 1
            image = shoot(host, "setup-audio", data)
            verify(sameColour(image.pixel(x, 1.5 * tabs.itemHeight), Qt.color("white")))
        }

        function test_utility_data() { return sizes() }
        function test_utility(data) {
            const host = frame(data)
            const connection = createTemporaryObject(connectionStandIn, this)
            const page = createTemporaryObject(utilityComponent, host, { connectionManager: connection })
            shoot(host, "utility-shows", data)
            connection.offlineMode = false
            page.currentIndex = 1
            const image = shoot(host, "utility-tzdrive", data)
            const x = page.horizontalGap + 3
            verify(sameColour(image.pixel(x, 1.5 * page.tabList.itemHeight), Qt.color("white")))
        }

        function test_developer_data() { return sizes() }
        function test_developer(data) {
            const host = frame(data)
            createTemporaryObject(devComponent, host)
            const image = shoot(host, "developer", data)
            verify(sameColour(image.pixel(data.width / 2, data.height / 2 + 20), Qt.color("#333333")))
        }

        function test_agreementAndPair_data() { return sizes() }
        function test_agreementAndPair(data) {
            let host = frame(data)
            createTemporaryObject(eulaComponent, host)
            shoot(host, "agreement", data)
            host = frame(data)
            createTemporaryObject(pairComponent, host)
            shoot(host, "applycancel", data)
        }

        function test_itemOptionsMenu_data() { return sizes() }
        function test_itemOptionsMenu(data) {
            frame(data)
            const dialog = createTemporaryObject(dialogComponent, mainWindow)
            dialog.itemDescriptor = {
                title: "Input 1 PEQ", channelIndex: 0,
                copyPasteReset: { cprType: 1, canCopy: true, canPaste: true, canReset: true }
            }
            dialog.createMenu({ position: Qt.point(data.width / 4, data.height / 4), state: "shown" })
            tryCompare(dialog.menu, "opacity", 1)
            shoot(mainWindow, "itemoptions", data)
        }
    }
}
