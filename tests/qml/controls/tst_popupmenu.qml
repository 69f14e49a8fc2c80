import QtQuick
import QtTest
import "qrc:/"

MainWindowStub {
    id: mainWindow

    property var ran: []

    Component {
        id: menuComponent
        PopupMenu {}
    }

    Component {
        id: spyComponent
        SignalSpy {}
    }

    function openCount() {
        return popupMgr.popups.children.length
    }

    function openMenu(descriptor) {
        descriptor.state = "shown"
        popupMgr.createPopup(menuComponent, descriptor)
        return descriptor.object.object
    }

    function entries() {
        return [
            { text: "Copy", action: function() { mainWindow.ran = mainWindow.ran.concat(["copy"]) } },
            { text: "Hidden", visible: false, action: function() { mainWindow.ran = mainWindow.ran.concat(["hidden"]) } },
            { text: "Inert", enabled: false, action: function() { mainWindow.ran = mainWindow.ran.concat(["inert"]) } },
            { text: "Paste", action: function() { mainWindow.ran = mainWindow.ran.concat(["paste"]) } }
        ]
    }

    TestCase {
        name: "PopupMenu"
        when: windowShown

        function init() {
            failOnWarning(/.?/)
        }

        function cleanup() {
            const open = popupMgr.popups.children
            for (let i = 0; i < open.length; ++i)
                open[i].destroy()
            wait(0)
            compare(openCount(), 0)
            mainWindow.ran = []
        }

        function test_defaultEntryAndSizes() {
            const menu = openMenu({ desktopMode: true })
            compare(menu.menuItems.length, 1)
            compare(menu.menuItems[0].text, "Test Menu Item")
            compare(menu.buttonWidth, 160 * mainWindow.widthScalingFactor)
            compare(menu.buttonHeight, 48 * mainWindow.heightScalingFactor)
            compare(menu.buttonSpacing, 0)
            compare(menu.titleHeight, 64 * mainWindow.heightScalingFactor)
            compare(menu.fadeVelocity, 6.0)
            compare(menu.absolutePosition, true)
            compare(findChild(menu, "menuEntry0").text, "Test Menu Item")
            tryCompare(menu, "opacity", 1)
        }

        function test_desktopPlacement_data() {
            return [
                { tag: "below the pointer", py: 100, above: false },
                { tag: "near the bottom edge", py: 700, above: true }
            ]
        }

        function test_desktopPlacement(data) {
            const menu = openMenu({ desktopMode: true, position: Qt.point(200, data.py), menuItems: entries() })
            const box = menu.menuBox
            compare(box.x, 201)
            if (data.above)
                compare(box.y, data.py - (box.height + 1))
            else
                compare(box.y, data.py + 1)
            compare(box.width, menu.buttonWidth)
            compare(box.color, Qt.color("white"))
            compare(box.border.color, Qt.color("black"))
            compare(box.border.width, 1)
            compare(box.radius, 0)
        }

        function test_touchPlacement_data() {
            return [
                { tag: "lower region", top: false },
                { tag: "top region", top: true }
            ]
        }

        function test_touchPlacement(data) {
            const menu = openMenu({ desktopMode: false, showInTopRegion: data.top, position: Qt.point(5, 700),
                                    menuItems: entries() })
            const box = menu.menuBox
            compare(menu.absolutePosition, false)
            compare(menu.buttonWidth, 256 * mainWindow.widthScalingFactor)
            compare(box.width, 1.171875 * menu.buttonWidth)
            compare(box.x, (mainWindow.width - box.width) / 2)
            const centred = (mainWindow.height - box.height) / 2
            compare(box.y, centred + (data.top ? -1 : 1) * mainWindow.height / 4)
            compare(box.border.color, Qt.color("white"))
            compare(box.border.width, 2)
            compare(box.radius, (20 / 1344) * mainWindow.height)
        }

        function test_tapRunsTheActionAndCloses() {
            const descriptor = { desktopMode: true, position: Qt.point(50, 50), menuItems: entries() }
            const menu = openMenu(descriptor)
            const closed = createTemporaryObject(spyComponent, mainWindow, { target: menu, signalName: "closed" })
            const paste = findChild(menu, "menuEntry3")
            tryCompare(menu, "opacity", 1)
            mouseClick(paste)
            compare(mainWindow.ran, ["paste"])
            compare(closed.count, 1)
            wait(0)
            compare(openCount(), 0)
        }

        function test_hiddenAndDisabledEntries() {
            const menu = openMenu({ desktopMode: true, position: Qt.point(50, 50), menuItems: entries() })
            const hidden = findChild(menu, "menuEntry1")
            const inert = findChild(menu, "menuEntry2")
            compare(hidden.height, 0)
            verify(!hidden.visible)
            compare(inert.opacity, 0.3)
            verify(!inert.enabled)
            tryCompare(menu, "opacity", 1)
            mouseClick(inert)
            compare(mainWindow.ran, [])
            compare(openCount(), 1)
            // The box is as high as the shown entries.
            compare(menu.menuBox.height, 3 * menu.buttonHeight + 5)
        }

        function test_title_data() {
            return [
                { tag: "desktop with title", desktop: true, title: "Options", titleRow: true, line: true },
                { tag: "desktop without title text", desktop: true, title: "", titleRow: false, line: true },
                { tag: "touch with title", desktop: false, title: "Options", titleRow: true, line: false },
                { tag: "touch without title text", desktop: false, title: "", titleRow: false, line: false }
            ]
        }

        function test_title(data) {
            const menu = openMenu({ desktopMode: data.desktop, titleText: data.title, menuItems: entries() })
            tryCompare(menu, "opacity", 1)
            compare(findChild(menu, "menuTitle").visible, data.titleRow)
            compare(findChild(menu, "menuTitleLine").visible, data.line)
        }

        function test_noEntries_data() {
            return [
                { tag: "null", items: null },
                { tag: "undefined list member", items: [undefined, null] },
                { tag: "not a list", items: 5 }
            ]
        }

        function test_noEntries(data) {
            const menu = openMenu({ desktopMode: true, showTitle: false, menuItems: data.items })
            tryCompare(menu, "opacity", 1)
            compare(menu.menuBox.height, menu.buttonSpacing)
            compare(mainWindow.ran, [])
        }

        function test_backgroundPressClosesTheMenu() {
            openMenu({ desktopMode: true, position: Qt.point(50, 50), menuItems: entries() })
            mousePress(mainWindow, 900, 600)
            mouseRelease(mainWindow, 900, 600)
            wait(0)
            compare(openCount(), 0)
        }
    }
}
