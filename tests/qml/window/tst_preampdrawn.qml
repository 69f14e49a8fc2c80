import QtQuick
import QtTest
import OvQml 1.0
import ConnectionInterfaceSingleton 1.0
import GuiSettingsSingleton 1.0
import PersistentLocalSettingsSingleton 1.0
import "qrc:/"

// The preamp and insert pages of the offline main window as drawn: input 1's preamp
// meter lights from the bottom once a meter message feeds its preamp word, the valve
// stage's LED is red while the stage is in and dark while out, and the insert's red
// cross shows while the insert is invalid.
TestCase {
    name: "PreampDrawn"

    property var window: null
    property var machine: null
    readonly property var status: ConnectionInterface.connectionManager.normalConnection
    readonly property var manager: ConnectionInterface.channelManager
    readonly property var menu: ConnectionInterface.menu

    function initTestCase() {
        const component = Qt.createComponent("qrc:/main.qml")
        compare(component.status, Component.Ready, component.errorString())
        window = component.createObject(null)
        verify(window !== null)
        window.width = 1024
        window.height = 713
        machine = findChild(window, "connectionPages").uiConnectionStateMachine
        tryVerify(() => window.visible && window.width === 1024, 5000)
        tryVerify(() => window.contentItem.width === 1024 && window.contentItem.height === 713, 5000)
        waitForRendering(window.contentItem)
        tryCompare(machine.disconnectedState, "active", true, 10000)
        const finder = status.unitFinderModel
        finder.model.currentIndex = finder.offlineModeIndex
        mouseClick(findChild(findChild(window, "connectionPages").loginPage, "connectButton"))
        tryCompare(machine, "isConnected", true, 10000)
        tryCompare(ConnectionInterface.connectionManager, "offlineMode", true, 10000)
        waitForRendering(window.contentItem)
    }

    function cleanupTestCase() {
        status.logoutSignal()
        tryCompare(machine.disconnectedState, "active", true, 10000)
        window.destroy()
    }

    function init() {
        failOnWarning(/.?/)
    }

    function grab() {
        waitForRendering(window.contentItem)
        return grabImage(window.contentItem)
    }

    function pixelAt(image, item, x, y) {
        const point = item.mapToItem(window.contentItem, x, y)
        return image.pixel(Math.floor(point.x), Math.floor(point.y))
    }

    function topPanel() {
        const page = findChild(window, "processingPage")
        return page ? findChild(page, "processingTopPanel") : null
    }

    function brightness(c) { return (c.r + c.g + c.b) / 3 }
    function isRed(c) { return c.r > 0.7 && c.g < 0.35 && c.b < 0.35 }

    // Input 1 selected with its preamp tab showing; the preamp page.
    function showPreampOfInputOne() {
        menu.selectedPage = MenuManager.Processing
        manager.selected.setChannelWithStrip(manager.inputChannels.get(0), false)
        menu.selectedProcessingIndex = 0
        // The processing page itself is made the first time it shows.
        let loader = null
        tryVerify(() => (loader = findChild(topPanel(), "ProcessingChannelContentLoader")) !== null, 5000)
        tryVerify(() => loader.visible && loader.item !== null, 5000)
        return loader.item
    }

    function test_preampMeterLightsFromTheBottom() {
        PersistentLocalSettings.offlineMetering.value = false
        const metersWere = GuiSettings.metersEnabled
        GuiSettings.metersEnabled = true
        const page = showPreampOfInputOne()
        const meter = findChild(page, "preampLMeter")
        verify(meter && meter.visible && meter.driver)
        verify(meter.height > 40, "meter " + meter.height)
        testMeters.postInputWordLevel(0, 0, -40)
        wait(200)
        const before = grab()
        testMeters.postInputWordLevel(0, 0, -11)
        tryCompare(meter.driver, "gain", -11 * 256, 2000)
        wait(200)
        const after = grab()
        const x = meter.width / 2
        const low = pixelAt(after, meter, x, meter.height * 0.9)
        const lowBefore = pixelAt(before, meter, x, meter.height * 0.9)
        verify(brightness(low) > brightness(lowBefore) + 0.1,
               "lit bottom " + low + " over " + lowBefore)
        const top = pixelAt(after, meter, x, meter.height * 0.05)
        const topBefore = pixelAt(before, meter, x, meter.height * 0.05)
        verify(Math.abs(brightness(top) - brightness(topBefore)) < 0.05,
               "unlit top " + top + " against " + topBefore)
        GuiSettings.metersEnabled = metersWere
        PersistentLocalSettings.offlineMetering.value = true
    }

    function test_valveLedFollowsTheStage() {
        const page = showPreampOfInputOne()
        const holder = manager.selected.channelDrivers.preampModelDriverHolder
        verify(holder && holder.modeDriver && holder.valvetoneValveInDriver)
        // The valve model chosen: the page shows the stage beside the delay.
        const modeWas = holder.modeDriver.value
        holder.modeDriver.value = 2
        tryVerify(() => holder.showValvetoneValve, 2000)
        const slot = findChild(page, "valvePanelSlot")
        tryVerify(() => slot.visible && slot.item !== null, 2000)
        const led = findChild(slot.item, "valveLed")
        verify(led)
        holder.valvetoneValveInDriver.value = 1
        tryVerify(() => led.on, 2000)
        let image = grab()
        let c = pixelAt(image, led, led.width / 2, led.height / 2 + led.height / 8)
        verify(isRed(c), "lit LED " + c)
        holder.valvetoneValveInDriver.value = 0
        tryVerify(() => !led.on, 2000)
        c = pixelAt(grab(), led, led.width / 2, led.height / 2 + led.height / 8)
        verify(!isRed(c) && brightness(c) < 0.3, "dark LED " + c)
        holder.modeDriver.value = modeWas
        tryVerify(() => !slot.visible, 2000)
    }

    function test_insertInvalidShowsTheRedCross() {
        showPreampOfInputOne()
        const loader = findChild(topPanel(), "ProcessingInsertContentLoader")
        verify(loader)
        loader.active = true
        tryVerify(() => loader.item !== null, 5000)
        const notice = findChild(loader.item, "insertInvalid")
        verify(!notice.visible)
        // Shown as it is while the console reports the insert broken.
        const cross = findChild(notice, "insertInvalidCross")
        tryCompare(cross, "status", Image.Ready)
        let list = menu.processingTypeList
        let index = -1
        for (let i = 0; i < list.count; ++i) {
            if (list.get(i).typeId === ProcessingType.INSERT)
                index = i
        }
        verify(index >= 0)
        menu.selectedProcessingIndex = index
        tryVerify(() => loader.visible, 2000)
        notice.visible = true
        const c = pixelAt(grab(), cross, cross.width / 2, cross.height / 2)
        verify(isRed(c), "cross " + c)
        menu.selectedProcessingIndex = 0
    }
}
