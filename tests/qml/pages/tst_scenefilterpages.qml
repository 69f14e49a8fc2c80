import QtQuick
import QtTest
import OvQml 1.0
import ConnectionInterfaceSingleton 1.0
import "qrc:/"

// The global filter, recall filter and safes pages on the program's own drivers and
// channels, and on stand-in drivers where a test sets a filter item by hand.
PagesWindow {
    id: mainWindow

    Component {
        id: fakeDriver
        QtObject { property bool value: false }
    }

    Component {
        id: globalSetup
        GlobalFilterSetup { anchors.fill: parent }
    }

    Component {
        id: recallFilter
        SceneRecallFilter { sceneName: "6) Scene 6" }
    }

    Component {
        id: safes
        SceneSafeSetup { anchors.fill: parent }
    }

    TestCase {
        name: "SceneFilterPages"
        when: windowShown

        function init() {
            failOnWarning(/.?/)
        }

        readonly property var filterManager: ConnectionInterface.sceneFilterManager

        function fakeDrivers(names) {
            const drivers = {}
            for (const name of names)
                drivers[name] = fakeDriver.createObject(mainWindow)
            return drivers
        }

        function panels(setup) {
            const found = []
            const walk = (item) => {
                for (let i = 0; i < item.children.length; ++i) {
                    const child = item.children[i]
                    if (child.driverList !== undefined && child.jsButtonMatrix !== undefined)
                        found.push(child)
                    walk(child)
                }
            }
            walk(setup)
            return found
        }

        // Every labelled cell of every panel reaches a driver of the holder: a name
        // that the holder does not have would leave a cell without its button.
        function test_everyLabelledCellHasItsDriver() {
            const setup = createTemporaryObject(globalSetup, mainWindow)
            verify(setup.drivers === filterManager.globalFilterDrivers)
            const all = panels(setup)
            compare(all.length, 11)
            let cells = 0
            for (const panel of all) {
                for (const entry of panel.driverList) {
                    if (entry.label === "")
                        continue
                    ++cells
                    verify(entry.driver !== null && entry.driver !== undefined, panel.title + " " + entry.label)
                }
            }
            compare(cells, 11 + 7 + 11 + 10 + 9 + 10 + 7 + 1 + 5 + 6 + 2)
        }

        function test_dotTurnsRedWhenAnItemOfItsTabIsBlocked() {
            const drivers = fakeDrivers(["ipPatchDriver", "fxSendsDriver", "mtxSendsDriver", "mixStereoDriver"])
            const setup = createTemporaryObject(globalSetup, mainWindow, { drivers: drivers })
            const tabs = setup.filterTypeMenu
            const dot = (index) => findChild(findChild(tabs, "tab" + index), "dot")
            for (let i = 0; i < 3; ++i) {
                verify(dot(i).visible)
                compare(dot(i).color, Qt.rgba(0, 0, 0, 0))
                compare(dot(i).border.width, 1)
            }
            drivers.fxSendsDriver.value = true
            compare(dot(0).color, Qt.color("red"))
            compare(dot(1).color, Qt.rgba(0, 0, 0, 0))
            drivers.fxSendsDriver.value = false
            drivers.mtxSendsDriver.value = true
            compare(dot(0).color, Qt.rgba(0, 0, 0, 0))
            compare(dot(1).color, Qt.color("red"))
            drivers.mixStereoDriver.value = true
            compare(dot(2).color, Qt.color("red"))
        }

        function test_buttonReadsBlockOrAllowAndWritesItsDriver() {
            const drivers = fakeDrivers(["ipPatchDriver"])
            const setup = createTemporaryObject(globalSetup, mainWindow, { drivers: drivers })
            const inputs = panels(setup).find(p => p.title === "Inputs")
            const patch = findChild(findChild(inputs, "entry0"), "button")
            verify(patch.visible)
            compare(patch.text, "Allow")
            compare(findChild(findChild(inputs, "entry1"), "button").visible, false)
            mouseClick(patch)
            verify(drivers.ipPatchDriver.value)
            compare(patch.text, "Block")
        }

        function test_tabReleaseSelectsAndCleanupReturnsToTheFirst() {
            const setup = createTemporaryObject(globalSetup, mainWindow)
            let selected = []
            setup.tabSelected.connect((index) => selected.push(index))
            const tabs = setup.filterTypeMenu
            mouseClick(findChild(tabs, "tab2"))
            compare(tabs.selectedIndex, 2)
            mouseClick(findChild(tabs, "tab1"))
            compare(tabs.selectedIndex, 1)
            mouseClick(findChild(tabs, "tab2"))
            compare(selected, [2, 1, 2])
            verify(findChild(setup, "otherTab").visible)
            verify(!findChild(setup, "inputFxTab").visible)
            ConnectionInterface.connectionManager.cleanupSignal()
            compare(tabs.selectedIndex, 0)
            verify(findChild(setup, "inputFxTab").visible)
        }

        function test_recallFilterWaitsForTheSceneAndKeepsItsTab() {
            DataCache.resetDataCache()
            const holder = { sceneFilterReady: false }
            const popup = createTemporaryObject(recallFilter, mainWindow, { drivers: holder })
            compare(findChild(popup, "sceneName").text, "6) Scene 6")
            const overlay = findChild(popup, "syncingOverlay")
            verify(overlay.visible)
            popup.drivers = { sceneFilterReady: true }
            verify(!overlay.visible)
            const setup = findChild(popup, "filterSetup")
            verify(setup.sceneFilterMode)
            mouseClick(findChild(setup.filterTypeMenu, "tab1"))
            compare(DataCache.selectedSceneFilterTab, 1)
            popup.destroy()

            const again = createTemporaryObject(recallFilter, mainWindow, { drivers: { sceneFilterReady: true } })
            compare(findChild(again, "filterSetup").filterTypeMenu.selectedIndex, 1)
            // A release outside the panel closes it; one on the panel does not.
            let closed = 0
            again.closed.connect(() => ++closed)
            mouseClick(findChild(again, "panel"))
            compare(closed, 0)
            mouseClick(again, 2, 2)
            compare(closed, 1)
            DataCache.resetDataCache()
        }

        function test_safesCellsFollowTheChannelLists() {
            const setup = createTemporaryObject(safes, mainWindow)
            const inputs = ConnectionInterface.channelManager.configuredInputChannels
            verify(inputs.count > 0)
            const first = findChild(setup, "safeCell0")
            verify(first.visible)
            const channel = inputs.get(0)
            compare(first.channel, channel)
            const name = channel.channelName
            channel.channelName = ""
            compare(first.title, channel.designator)
            channel.channelName = "Kick"
            compare(first.title, "Kick")
            channel.channelName = name
            compare(findChild(first, "safeButton").text, "Safe")
            // Cells past the end of the list stay empty.
            if (inputs.count < 48)
                verify(!findChild(setup, "safeCell47").visible)
            verify(findChild(setup, "mainCell").channel === ConnectionInterface.channelManager.mainLRChannel)
        }
    }
}
