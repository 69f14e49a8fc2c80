import QtQuick
import QtTest
import "qrc:/"

MainWindowStub {
    id: mainWindow

    property real fakeTime: 100
    property var events: []
    property var destroyedTexts: []
    property int rowsMade: 0

    ListModel {
        id: rows
        ListElement { buttonText: "Alpha"; enabled: true; value: 7; subtext: "3" }
        ListElement { buttonText: "Beta"; enabled: false; value: 12; subtext: "" }
        ListElement { buttonText: "Gamma"; enabled: true; value: 12345; subtext: "12" }
    }
    ListModel { id: otherRows; ListElement { buttonText: "Other" } }
    ListModel { id: noRows }
    ListModel { id: manyRows }

    TZListBox {
        id: box
        x: 10; y: 10; width: 400; height: 404
        model: rows
        timeSource: function() { return mainWindow.fakeTime }
        onActionClick: (index) => mainWindow.events.push("click " + index)
        onActionDoubleClick: (index) => mainWindow.events.push("double " + index)
        onActionRightClick: (index) => mainWindow.events.push("right " + index)
    }

    TZListBox {
        id: lockedBox
        x: 420; y: 10; width: 200; height: 204
        model: rows
        function isEnabled(index) { return index !== 2 }
        onActionClick: (index) => mainWindow.events.push("locked " + index)
    }

    ProjectListBox {
        id: projectBox
        x: 420; y: 220; width: 200; height: 204
        model: manyRows
        onActionClick: (index) => mainWindow.events.push("project " + index)
    }

    Component {
        id: recordingDelegate
        Item {
            property var model: null
            property int index: -1
            property var control: null
            objectName: "recorded " + index + " " + (model ? model.buttonText : "") + " " + (control === box)
            Component.onDestruction: mainWindow.destroyedTexts.push(model ? model.buttonText : "none")
        }
    }

    // A list box made before it has a size, as a page made when first shown has its
    // lists until it is laid out.
    Component {
        id: unsizedBox
        TZListBox {
            model: manyRows
            delegate: Item { Component.onCompleted: mainWindow.rowsMade += 1 }
        }
    }

    SignalSpy { id: indexSpy; target: box; signalName: "currentIndexChanged" }

    TestCase {
        name: "TZListBox"
        when: windowShown

        // Rows are floor(400 / 10) = 40 high below a 2-pixel gap.
        function rowY(row) { return 2 + 40 * row + 20 }

        function tap(target, row, button) {
            mouseClick(target, 50, rowY(row) * target.height / 404, button === undefined ? Qt.LeftButton : button)
        }

        function fillMany(count) {
            manyRows.clear()
            for (let i = 0; i < count; ++i)
                manyRows.append({ buttonText: "Row " + i, enabled: true })
            projectBox.listView.forceLayout()
        }

        property Component originalDelegate: null

        function initTestCase() {
            originalDelegate = box.delegate
        }

        function init() {
            failOnWarning(/.?/)
            mainWindow.fakeTime += 10
            box.model = rows
            box.rightClickSelects = true
            box.ignoreEnabled = false
            box.emptyMessage = "Empty"
            box.delegate = originalDelegate
            mainWindow.events = []
            box.resetSelection()
            indexSpy.clear()
        }

        function test_newModelClearsTheSelection_data() {
            return [
                { tag: "with a selection", selected: 2 },
                { tag: "without a selection", selected: -1 },
            ]
        }

        function test_newModelClearsTheSelection(data) {
            box.selectIndex(data.selected)
            indexSpy.clear()
            box.model = otherRows
            compare(box.currentIndex, -1)
            compare(indexSpy.count, 1)
        }

        function test_pressTiming_data() {
            return [
                { tag: "250 ms apart", gap: 0.25, events: ["click 0", "double 0", "click 0"] },
                { tag: "350 ms apart", gap: 0.35, events: ["click 0", "click 0"] },
            ]
        }

        function test_pressTiming(data) {
            mousePress(box, 50, rowY(0))
            mouseRelease(box, 50, rowY(0))
            mainWindow.fakeTime += data.gap
            mousePress(box, 50, rowY(0))
            mouseRelease(box, 50, rowY(0))
            compare(mainWindow.events, data.events)
            compare(box.currentIndex, 0)
        }

        function test_aThirdPressAfterTheWindowStartsAgain() {
            const start = mainWindow.fakeTime
            const times = [0, 0.25, 0.5, 0.7]
            for (let i = 0; i < times.length; ++i) {
                mainWindow.fakeTime = start + times[i]
                mousePress(box, 50, rowY(2))
                mouseRelease(box, 50, rowY(2))
            }
            compare(mainWindow.events, ["click 2", "double 2", "click 2", "click 2", "double 2", "click 2"])
        }

        function test_releaseOutsideDoesNothing() {
            mousePress(box, 50, rowY(0))
            mouseMove(box, 50, rowY(4), -1, Qt.LeftButton)
            mouseRelease(box, 50, rowY(4))
            compare(mainWindow.events, [])
            compare(box.currentIndex, -1)
        }

        function test_rightClick_data() {
            return [
                { tag: "selects", selects: true, events: ["right 2", "click 2"], current: 2 },
                { tag: "does not select", selects: false, events: ["right 2"], current: -1 },
            ]
        }

        function test_rightClick(data) {
            box.rightClickSelects = data.selects
            tap(box, 2, Qt.RightButton)
            compare(mainWindow.events, data.events)
            compare(box.currentIndex, data.current)
        }

        function test_disabledEntries_data() {
            return [
                { tag: "ignored", ignore: false, events: [], current: -1 },
                { tag: "ignoreEnabled", ignore: true, events: ["click 1"], current: 1 },
            ]
        }

        function test_disabledEntries(data) {
            box.ignoreEnabled = data.ignore
            tap(box, 1)
            tap(box, 1, Qt.RightButton)
            compare(mainWindow.events, data.ignore ? ["click 1", "right 1", "click 1"] : [])
            compare(box.currentIndex, data.current)
        }

        function test_disabledControlIgnoresInput() {
            box.enabled = false
            tap(box, 0)
            box.enabled = true
            compare(mainWindow.events, [])
            compare(box.currentIndex, -1)
        }

        function test_pageLockedRowsAreDimmedAndInert() {
            const view = lockedBox.listView
            tap(lockedBox, 2)
            tap(lockedBox, 0)
            compare(mainWindow.events, ["locked 0"])
            compare(view.itemAtIndex(2).opacity, 0.5)
            compare(view.itemAtIndex(0).opacity, 1)
        }

        function test_emptyMessage_data() {
            return [
                { tag: "empty model", model: noRows, message: "Empty" },
                { tag: "no model", model: null, message: "Empty" },
                { tag: "undefined model", model: undefined, message: "Empty" },
                { tag: "page's message", model: noRows, message: "No shows" },
            ]
        }

        function test_emptyMessage(data) {
            box.emptyMessage = data.message
            box.model = data.model
            box.listView.forceLayout()
            const message = findChild(box, "emptyMessage")
            verify(message.visible)
            compare(message.text, data.message)
            verify(!findChild(box, "scrollIndicator").visible)
            box.model = rows
            verify(!message.visible)
        }

        function test_pad_data() {
            return [
                { tag: "7 to 4", number: 7, width: 4, text: "0007" },
                { tag: "wider than the width", number: 12345, width: 4, text: "12345" },
                { tag: "exact", number: 1234, width: 4, text: "1234" },
                { tag: "text", number: "12", width: 4, text: "0012" },
            ]
        }

        function test_pad(data) {
            compare(box.pad(data.number, data.width), data.text)
        }

        function test_helpers() {
            compare(box.makeFontValidationString(3), "WWW")
            compare(box.makeFontValidationString(0), "")
            verify(box.isEnabled(5))
            compare(box.doEnable(false, true), true)
            compare(box.doEnable(false, false), false)
            compare(box.doEnable(true, false), true)
        }

        function test_defaultDelegate() {
            box.showIndex = true
            box.showModelValue = true
            box.showSubText = true
            const first = box.listView.itemAtIndex(0)
            compare(findChild(first, "rowText").text, "1) Alpha")
            compare(findChild(first, "rowValue").text, "0007")
            compare(findChild(first, "rowSubText").text, "0003")
            compare(findChild(box.listView.itemAtIndex(2), "rowValue").text, "12345")
            compare(findChild(box.listView.itemAtIndex(1), "rowText").color, box.disabledTextColor)
            box.showIndex = false
            box.showModelValue = false
            box.showSubText = false
        }

        function test_cellColours() {
            box.selectIndex(0)
            const cellOf = function(row) { return box.listView.itemAtIndex(row).children[0] }
            compare(cellOf(0).color, Qt.color("darkgoldenrod"))
            compare(cellOf(1).color, Qt.color("grey"))
            compare(cellOf(2).color, Qt.color("black"))
            compare(cellOf(2).border.color, Qt.color("white"))
            // The highlighted row's text is dark on the gold; the others stay white.
            const textOf = function(row) { return findChild(box.listView.itemAtIndex(row), "rowText") }
            compare(textOf(0).color, Qt.color("black"))
            compare(textOf(2).color, Qt.color("white"))
            box.selectIndex(2)
            compare(textOf(0).color, Qt.color("white"))
            compare(textOf(2).color, Qt.color("black"))
        }

        function test_delegateInstancesGetTheirRowAndABlankModelWhenGone() {
            mainWindow.destroyedTexts = []
            box.delegate = recordingDelegate
            verify(findChild(box, "recorded 1 Beta true") !== null)
            box.model = otherRows
            tryVerify(function() { return mainWindow.destroyedTexts.length === 3 })
            compare(mainWindow.destroyedTexts, ["", "", ""])
        }

        function test_fontFollowsTheValidationString_data() {
            return [
                { tag: "none", text: "", large: false },
                { tag: "short", text: "WW", large: true },
                { tag: "too wide", text: "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW", large: false },
            ]
        }

        function test_fontFollowsTheValidationString(data) {
            box.height = 804
            box.fontSizeValidationString = data.text
            compare(box.fontPixelSize, data.large ? box.largeFontSize : box.smallFontSize)
            box.fontSizeValidationString = ""
            box.height = 404
        }

        function test_largeFontMustFitTheRowHeight() {
            box.fontSizeValidationString = "WW"
            compare(box.fontPixelSize, box.smallFontSize)
            box.fontSizeValidationString = ""
        }

        function test_scrollIndicator() {
            fillMany(30)
            const indicator = findChild(projectBox, "scrollIndicator")
            const knob = findChild(projectBox, "scrollKnob")
            verify(indicator.visible)
            const top = knob.y
            projectBox.listView.positionViewAtEnd()
            verify(knob.y > top + 100, "knob " + knob.y)
            projectBox.resetSelection()
            compare(projectBox.listView.contentY, projectBox.listView.originY)
            fillMany(5)
            tryVerify(function() { return !indicator.visible })
        }

        function test_rowsComeOnceTheListHasItsSize() {
            fillMany(300)
            mainWindow.rowsMade = 0
            const list = createTemporaryObject(unsizedBox, mainWindow)
            verify(list !== null)
            waitForItemPolished(list.listView)
            compare(mainWindow.rowsMade, 0)
            list.width = 400
            list.height = 404
            tryCompare(list.listView, "count", 300)
            list.listView.forceLayout()
            // The ten rows in view and the list's cache either side, not one for every entry.
            verify(mainWindow.rowsMade >= 10 && mainWindow.rowsMade <= 30, "rows made: " + mainWindow.rowsMade)
        }

        function test_projectListBoxAlwaysEnabled() {
            manyRows.clear()
            manyRows.append({ buttonText: "Off", enabled: false })
            projectBox.listView.forceLayout()
            mainWindow.events = []
            tap(projectBox, 0)
            compare(mainWindow.events, [])
            projectBox.alwaysEnabled = true
            tap(projectBox, 0)
            compare(mainWindow.events, ["project 0"])
            compare(projectBox.listView.itemAtIndex(0).children[0].color, Qt.color("gold"))
            projectBox.alwaysEnabled = false
        }

        function test_projectListBoxKeepsItsPlaceWhenResized() {
            fillMany(40)
            projectBox.selectIndex(25)
            projectBox.height = 304
            const view = projectBox.listView
            tryVerify(function() { return view.indexAt(10, view.contentY + 2) === 25 })
            projectBox.resetSelection()
            projectBox.height = 204
            tryCompare(view, "contentY", view.originY)
        }
    }
}
