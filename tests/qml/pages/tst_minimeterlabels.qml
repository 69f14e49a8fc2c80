import QtQuick
import QtTest
import OvQml 1.0
import ConnectionInterfaceSingleton 1.0
import "qrc:/"

// The channel numbers over the mini meters of the offline main window at the smallest,
// a middle and a large window size: each fits its column (a stereo pair too wide for its
// column shows its first channel), so that no two run together.
TestCase {
    name: "MiniMeterLabels"

    property var window: null
    property var machine: null
    readonly property var status: ConnectionInterface.connectionManager.normalConnection

    TextMetrics { id: metrics }

    function initTestCase() {
        const component = Qt.createComponent("qrc:/main.qml")
        compare(component.status, Component.Ready, component.errorString())
        window = component.createObject(null)
        verify(window !== null)
        machine = findChild(window, "connectionPages").uiConnectionStateMachine
        tryCompare(machine.disconnectedState, "active", true, 10000)
        const finder = status.unitFinderModel
        finder.model.currentIndex = finder.offlineModeIndex
        mouseClick(findChild(findChild(window, "connectionPages").loginPage, "connectButton"))
        tryCompare(machine, "isConnected", true, 10000)
        tryCompare(ConnectionInterface.connectionManager, "offlineMode", true, 10000)
        ConnectionInterface.menu.selectedPage = MenuManager.Processing
    }

    function cleanupTestCase() {
        status.logoutSignal()
        tryCompare(machine.disconnectedState, "active", true, 10000)
        window.destroy()
    }

    function init() {
        failOnWarning(/.?/)
    }

    function test_labelsFitTheirColumns_data() {
        return [
            { tag: "640 x 480", width: 640, height: 480, pairsWhole: false },
            { tag: "1024 x 768", width: 1024, height: 768, pairsWhole: false },
            { tag: "1920 x 1080", width: 1920, height: 1080, pairsWhole: true },
        ]
    }

    function test_labelsFitTheirColumns(data) {
        window.width = data.width
        window.height = data.height
        tryVerify(() => window.contentItem.width === data.width && window.contentItem.height === data.height, 5000)
        const groups = findChild(window, "miniMeterGroups")
        verify(groups && groups.count >= 6, "the mini meter groups")
        waitForRendering(window.contentItem)
        let pairs = 0
        let cut = 0
        for (let g = 0; g < groups.count; ++g) {
            const group = groups.itemAt(g)
            const numbers = group.columns.numbers
            const labels = []
            for (let i = 0; i < group.children.length; ++i) {
                const child = group.children[i]
                if (child.fontInfo !== undefined && child.text !== "")
                    labels.push(child)
            }
            labels.sort((a, b) => a.x - b.x)
            compare(labels.length, numbers.filter(n => n !== "").length, "group " + g + ": a label per channel")
            let right = -1
            for (const label of labels) {
                const column = Math.round(label.x / group.columnWidth)
                const number = numbers[column]
                const what = data.tag + ", group " + g + ", \"" + label.text + "\""
                // The number, or the first channel of a pair.
                verify(label.text === number || number.startsWith(label.text + "/"), what + " for " + number)
                if (number.indexOf("/") > 0) {
                    ++pairs
                    if (label.text !== number)
                        ++cut
                }
                compare(label.width, group.columnWidth)
                metrics.font.family = label.font.family
                metrics.font.pixelSize = label.fontInfo.pixelSize
                metrics.text = label.text
                verify(metrics.advanceWidth <= group.columnWidth + 0.5,
                       what + " at " + label.fontInfo.pixelSize + " px is " + metrics.advanceWidth
                       + " wide in a column of " + group.columnWidth)
                verify(label.paintedWidth <= group.columnWidth + 0.5, what + " painted " + label.paintedWidth)
                const left = group.x + label.x + (label.width - label.paintedWidth) / 2
                verify(left >= right, what + " starts at " + left + ", before its neighbour ends at " + right)
                right = left + label.paintedWidth
            }
        }
        verify(pairs > 0, "stereo pairs among the channels")
        // Where there is room, pairs show both channels.
        compare(cut === 0, data.pairsWhole, cut + " of " + pairs + " pairs cut")
    }
}
