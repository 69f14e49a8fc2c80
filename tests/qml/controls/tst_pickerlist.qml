import QtQuick
import QtTest
import "qrc:/"

MainWindowStub {
    id: mainWindow

    property real fakeTime: 0

    // The menu model as the picker sees it: items with buttonText and a currentIndex.
    QtObject {
        id: menu
        property ListModel items: ListModel {}
        property int currentIndex: 0
    }

    PickerList {
        id: picker
        x: 20; y: 20; width: 200; height: 164
        menuModel: menu
        manualTicks: true
        timeSource: function() { return mainWindow.fakeTime }
    }

    SignalSpy { id: pickedSpy; target: picker; signalName: "picked" }
    SignalSpy { id: clickedSpy; target: picker; signalName: "clicked" }

    TestCase {
        name: "PickerList"
        when: windowShown

        // Inner geometry: border 2, H 160, h 32, the band's middle at y 82 of the picker.
        readonly property real middle: 82

        function fill(count, current) {
            menu.items.clear()
            for (let i = 0; i < count; ++i)
                menu.items.append({ buttonText: "Entry " + i })
            picker.menuModel = menu
            menu.currentIndex = -1
            menu.currentIndex = current
            pickedSpy.clear()
            clickedSpy.clear()
        }

        function settle() {
            for (let i = 0; i < 400 && picker.moving; ++i) {
                mainWindow.fakeTime += 0.025
                picker.advance(0.025)
            }
            verify(!picker.moving)
        }

        function drag(fromY, distance, seconds) {
            const step = distance > 0 ? 10 : -10
            mainWindow.fakeTime = 100
            mousePress(picker, 100, fromY)
            let y = fromY
            for (let moved = 0; Math.abs(moved) < Math.abs(distance); moved += step) {
                y += step
                mouseMove(picker, 100, y, -1, Qt.LeftButton)
            }
            mainWindow.fakeTime = 100 + seconds
            mouseRelease(picker, 100, y)
        }

        function visibleTexts() {
            const area = findChild(picker, "pickerArea")
            let texts = 0
            for (let i = 0; i < area.children.length; ++i) {
                if (area.children[i] instanceof Text && area.children[i].visible)
                    texts++
            }
            return texts
        }

        function init() {
            failOnWarning(/.?/)
            picker.manualTicks = true
            picker.enabled = true
            fill(20, 0)
        }

        function test_clickBelowTheBandPicksTheNextEntry() {
            mouseClick(picker, 100, middle + 32)
            verify(picker.moving)
            mainWindow.fakeTime += 0.025
            picker.advance(0.025)
            compare(picker.offset, 0.25)
            settle()
            compare(menu.currentIndex, 1)
            compare(picker.offset, 1)
            compare(pickedSpy.count, 1)
            compare(pickedSpy.signalArguments[0][0], 1)
            compare(clickedSpy.count, 1)
            compare(clickedSpy.signalArguments[0][0], 1)
        }

        function test_clickOnTheBandClicksTheCurrentEntry() {
            fill(20, 4)
            mouseClick(picker, 100, middle)
            settle()
            compare(pickedSpy.count, 0)
            compare(clickedSpy.count, 1)
            compare(clickedSpy.signalArguments[0][0], 4)
        }

        function test_fastDragFlicks() {
            drag(middle + 40, -60, 0.1)
            compare(picker.offset, 60 / 32)
            compare(picker.velocity, 9)
            verify(picker.isFlicking)
            picker.advance(0.025)
            compare(picker.velocity, 9 * (1 - 0.05))
            compare(picker.offset, 60 / 32 + 9 * 0.025)
            settle()
            compare(picker.offset, Math.round(picker.offset))
            compare(menu.currentIndex, picker.offset)
            verify(menu.currentIndex > 2)
            compare(clickedSpy.count, 0)
            compare(pickedSpy.count, 1)
        }

        function test_slowDragSpringsToTheNearestEntry() {
            drag(middle + 40, -60, 0.2)
            compare(picker.velocity, 0)
            verify(!picker.isFlicking)
            settle()
            compare(menu.currentIndex, 2)
            compare(picker.offset, 2)
            compare(clickedSpy.count, 0)
        }

        function test_wheel_data() {
            return [
                { tag: "one notch", count: 20, delta: -120, moved: 1 },
                { tag: "fine, short list", count: 20, delta: -30, moved: 0.125 },
                { tag: "fine, long list", count: 200, delta: -30, moved: 0.5 },
                { tag: "one notch up", count: 20, delta: 120, moved: -1 },
            ]
        }

        function test_wheel(data) {
            fill(data.count, 5)
            mouseWheel(picker, 100, middle, 0, data.delta)
            compare(picker.offset, 5 + data.moved)
            settle()
            compare(menu.currentIndex, Math.round(5 + data.moved))
        }

        function test_dragBeyondTheFirstEntryResists() {
            drag(20, 140, 0.5)
            verify(picker.offset < -1.5, "offset " + picker.offset)
            verify(picker.offset > -2.5, "offset " + picker.offset)
            const before = picker.offset
            picker.advance(0.025)
            compare(picker.offset, before + 0.3)
            settle()
            compare(picker.offset, 0)
            compare(pickedSpy.count, 0)
        }

        function test_dragBeyondTheFirstEntryPicksIt() {
            fill(20, 1)
            drag(20, 140, 0.5)
            verify(picker.offset < 0)
            picker.advance(0.025)
            compare(menu.currentIndex, 0)
            compare(picker.offset, 0)
            verify(!picker.moving)
            compare(pickedSpy.count, 1)
            compare(pickedSpy.signalArguments[0][0], 0)
        }

        // The flick runs past the end of a short list, where the spring picks the last
        // entry while the list still moves; the next tap is a click again.
        function test_aFlickEndedByAPickLeavesTheNextTapAClick() {
            fill(3, 0)
            drag(middle + 40, -60, 0.1)
            for (let i = 0; i < 400 && menu.currentIndex !== 2; ++i)
                picker.advance(0.025)
            compare(menu.currentIndex, 2)
            verify(!picker.moving)
            clickedSpy.clear()
            mainWindow.fakeTime += 1
            mouseClick(picker, 100, middle - 32)
            settle()
            compare(clickedSpy.count, 1)
            compare(menu.currentIndex, 1)
        }

        function test_tapDuringAFlickIsNoClick() {
            drag(middle + 40, -60, 0.1)
            picker.advance(0.025)
            verify(Math.abs(picker.velocity) >= 0.5)
            mouseClick(picker, 100, middle + 32)
            compare(picker.velocity, 0)
            settle()
            compare(picker.offset, Math.round(picker.offset))
            compare(clickedSpy.count, 0)
        }

        function test_incrementAndDecrement() {
            fill(3, 1)
            picker.incrementIndex()
            compare(menu.currentIndex, 2)
            picker.incrementIndex()
            compare(menu.currentIndex, 2)
            picker.decrementIndex()
            picker.decrementIndex()
            picker.decrementIndex()
            compare(menu.currentIndex, 0)
            compare(pickedSpy.count, 0)
            compare(picker.offset, 0)
        }

        function test_withoutMenuModel() {
            picker.menuModel = null
            compare(picker.count, 0)
            ignoreWarning("PickerList - incrementIndex called with no menuModel")
            picker.incrementIndex()
            ignoreWarning("PickerList - decrementIndex called with no menuModel")
            picker.decrementIndex()
            compare(visibleTexts(), 0)
        }

        function test_missingMenuModelDrawsTheRestState_data() {
            return [
                { tag: "null", model: null },
                { tag: "undefined", model: undefined },
                { tag: "without items", model: Qt.createQmlObject("import QtQuick; QtObject {}", mainWindow) },
            ]
        }

        function test_missingMenuModelDrawsTheRestState(data) {
            picker.menuModel = data.model
            compare(picker.count, 0)
            compare(visibleTexts(), 0)
            mouseClick(picker, 100, middle + 32)
            mouseWheel(picker, 100, middle, 0, -120)
            settle()
            compare(pickedSpy.count, 0)
            compare(clickedSpy.count, 0)
            compare(menu.currentIndex, 0)
        }

        function test_disabledPickerIgnoresInput() {
            fill(20, 3)
            picker.enabled = false
            verify(!findChild(picker, "selectionBand").visible)
            mouseClick(picker, 100, middle + 32)
            mouseWheel(picker, 100, middle, 0, -120)
            drag(middle + 40, -60, 0.1)
            verify(!picker.moving)
            compare(menu.currentIndex, 3)
            compare(picker.offset, 3)
            compare(pickedSpy.count + clickedSpy.count, 0)
        }

        function test_textsFollowTheModel() {
            fill(5, 2)
            menu.items.setProperty(2, "buttonText", "Renamed")
            const area = findChild(picker, "pickerArea")
            let found = false
            for (let i = 0; i < area.children.length; ++i) {
                const item = area.children[i]
                if (item instanceof Text && item.entry === 2)
                    found = item.text === "Renamed"
            }
            verify(found)
        }

        function test_aNewCurrentIndexStopsTheMotion() {
            drag(middle + 40, -60, 0.1)
            verify(picker.moving)
            menu.currentIndex = 7
            verify(!picker.moving)
            compare(picker.velocity, 0)
            compare(picker.offset, 7)
            verify(!picker.isFlicking)
            mainWindow.fakeTime += 1
            mouseClick(picker, 100, middle + 32)
            settle()
            compare(clickedSpy.count, 1)
            compare(menu.currentIndex, 8)
        }

        function test_flickOverALongListKeepsTheItemCount() {
            fill(500, 0)
            const area = findChild(picker, "pickerArea")
            const slots = Math.ceil(160 / 32) + 2
            drag(middle + 60, -80, 0.05)
            for (let i = 0; i < 400 && picker.moving; ++i) {
                picker.advance(0.025)
                let texts = 0
                for (let j = 0; j < area.children.length; ++j) {
                    if (area.children[j] instanceof Text)
                        texts++
                }
                compare(texts, slots)
            }
            verify(menu.currentIndex > 0)
        }

        function test_emptyListDrawsAndPicksNothing() {
            fill(0, 0)
            compare(visibleTexts(), 0)
            mouseClick(picker, 100, middle + 32)
            settle()
            mouseWheel(picker, 100, middle, 0, -120)
            settle()
            compare(picker.offset, 0)
            compare(pickedSpy.count + clickedSpy.count, 0)
        }

        function test_itemsAreBoundedByTheHeight() {
            fill(200, 100)
            const area = findChild(picker, "pickerArea")
            let texts = 0
            for (let i = 0; i < area.children.length; ++i) {
                if (area.children[i] instanceof Text)
                    texts++
            }
            compare(texts, Math.ceil(160 / 32) + 2)
            compare(visibleTexts(), 7)
            let centred = null
            for (let j = 0; j < area.children.length; ++j) {
                const item = area.children[j]
                if (item instanceof Text && item.entry === 100)
                    centred = item
            }
            verify(centred !== null)
            compare(centred.text, "Entry 100")
            compare(centred.y, 80 - 16)
            compare(centred.color, mainWindow.theme.common.pickerListSelectedTextColor)
        }

        function test_realTimerSettles() {
            picker.manualTicks = false
            picker.timeSource = null
            mouseClick(picker, 100, middle + 32)
            tryCompare(menu, "currentIndex", 1)
            tryCompare(picker, "moving", false)
            compare(clickedSpy.count, 1)
            picker.timeSource = function() { return mainWindow.fakeTime }
        }
    }
}
