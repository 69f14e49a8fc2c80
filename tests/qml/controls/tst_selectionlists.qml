import QtQuick
import QtTest
import "qrc:/"

MainWindowStub {
    id: mainWindow

    property var called: []

    ListModel {
        id: tabs
        ListElement { buttonText: "PAFL" }
        ListElement { buttonText: "SigGen" }
        ListElement { buttonText: "Digital I/O" }
    }

    SelectionList {
        id: vertical
        x: 10; y: 10; width: 200
        itemHeight: 40
        model: tabs
    }

    HorizontalSelectionList {
        id: horizontal
        x: 10; y: 200; height: 40
        itemWidth: 100
        model: tabs
    }

    DropDownMenu {
        id: menu
        x: 300; y: 10
        activeModel: [
            { buttonText: "Open", action: function(entry) { mainWindow.called.push(entry.buttonText) } },
            { buttonText: "Locked", enabled: false, action: function(entry) { mainWindow.called.push(entry.buttonText) } },
            { buttonText: "Share", subText: "as zip", action: function(entry) { mainWindow.called.push(entry.buttonText) } }
        ]
    }

    DropDownMenu { id: sampleMenu; x: 300; y: 400 }

    DropDownCombo {
        id: combo
        x: 10; y: 300; width: 200; height: 50
        titleText: "Sample rate"
        currentItemText: "48 kHz"
    }

    // Every control of the lists and text entry with no model, made afresh in a test:
    // nothing may be logged while it is made and laid out.
    property list<Component> freshControls: [
        Component { SelectionList { model: null } },
        Component { HorizontalSelectionList { model: undefined } },
        Component { DropDownMenu { state: "visible" } },
        Component { DropDownMenu { activeModel: null; state: "visible" } },
        Component { DropDownCombo { width: 200; height: 50; enabled: false } },
        Component { TZListBox { width: 200; height: 200; model: undefined } },
        Component { ProjectListBox { width: 200; height: 200 } },
        Component { TextEditBox { width: 200; height: 50; isSecureText: true; boxText: "x" } },
        Component { RenamePopupDialog { minimumLength: 2 } },
        Component { PickerList { width: 100; height: 100; menuModel: undefined } }
    ]

    SignalSpy { id: verticalSpy; target: vertical; signalName: "pressed" }
    SignalSpy { id: comboSpy; target: combo; signalName: "dropDown" }

    TestCase {
        name: "SelectionLists"
        when: windowShown

        function init() {
            failOnWarning(/.?/)
            verticalSpy.clear()
            comboSpy.clear()
            mainWindow.called = []
            vertical.model = tabs
            vertical.currentIndex = 0
            horizontal.currentIndex = 0
            menu.state = "hidden"
        }

        function entryTexts(list) {
            let texts = []
            const view = findChild(list, "selectionListView")
            for (let i = 0; i < view.count; ++i)
                texts.push(view.itemAtIndex(i).children[0])
            return texts
        }

        // Every control of the lists and text entry, made afresh with no model: nothing
        // may be logged while it is made and laid out.
        function test_controlsMakeNoWarnings_data() {
            const names = ["SelectionList", "HorizontalSelectionList", "DropDownMenu", "DropDownMenu without entries",
                           "DropDownCombo", "TZListBox", "ProjectListBox", "TextEditBox", "RenamePopupDialog", "PickerList"]
            let rows = []
            for (let i = 0; i < freshControls.length; ++i)
                rows.push({ tag: names[i], component: freshControls[i] })
            return rows
        }

        function test_controlsMakeNoWarnings(data) {
            const item = createTemporaryObject(data.component, mainWindow)
            verify(item !== null)
            wait(20)
        }

        function test_listSizesItselfToItsEntries() {
            compare(vertical.height, 120)
            compare(horizontal.width, 300)
        }

        function test_pressSelects_data() {
            return [
                { tag: "vertical", list: "vertical", x: 100, y: 100, index: 2 },
                { tag: "horizontal", list: "horizontal", x: 150, y: 20, index: 1 },
            ]
        }

        function test_pressSelects(data) {
            const list = data.list === "vertical" ? vertical : horizontal
            mousePress(list, data.x, data.y)
            mouseRelease(list, data.x, data.y)
            compare(list.currentIndex, data.index)
            const texts = entryTexts(list)
            compare(texts[data.index].color, Qt.color(list.darkTextColor))
            compare(texts[0].color, Qt.color(list.listColor))
            compare(texts[data.index].text, tabs.get(data.index).buttonText)
        }

        function test_pressEmitsPressed() {
            mouseClick(vertical, 100, 60)
            compare(verticalSpy.count, 1)
            compare(vertical.currentIndex, 1)
            compare(vertical.currentItem, findChild(vertical, "selectionListView").itemAtIndex(1))
        }

        function test_disabledListIgnoresPresses() {
            vertical.enabled = false
            mouseClick(vertical, 100, 100)
            vertical.enabled = true
            compare(vertical.currentIndex, 0)
            compare(verticalSpy.count, 0)
        }

        function test_listWithoutModel_data() {
            return [ { tag: "null", model: null }, { tag: "undefined", model: undefined } ]
        }

        function test_listWithoutModel(data) {
            vertical.model = data.model
            compare(vertical.count, 0)
            mouseClick(vertical, 100, 10)
            compare(verticalSpy.count, 0)
        }

        function test_plainArrayModel() {
            vertical.model = [ { buttonText: "One" }, { buttonText: "Two" } ]
            compare(entryTexts(vertical)[1].text, "Two")
        }

        function test_menuStartsHidden() {
            compare(sampleMenu.state, "hidden")
            verify(!sampleMenu.visible)
            compare(sampleMenu.entryCount, 3)
            compare(sampleMenu.entryAt(0).buttonText, "MenuItem 1")
            compare(sampleMenu.entryAt(2).subText, "this menu has subtext")
        }

        function test_menuEntries_data() {
            return [
                { tag: "enabled", row: 0, state: "hidden", called: ["Open"] },
                { tag: "disabled", row: 1, state: "visible", called: [] },
                { tag: "with subtext", row: 2, state: "hidden", called: ["Share"] },
            ]
        }

        function test_menuEntries(data) {
            menu.state = "visible"
            tryCompare(menu, "height", menu.maxHeight)
            mouseClick(menu, 100, data.row * menu.itemHeight + menu.itemHeight / 2)
            compare(menu.state, data.state)
            compare(mainWindow.called, data.called)
        }

        function test_menuWithoutModel() {
            sampleMenu.activeModel = null
            compare(sampleMenu.entryCount, 0)
            compare(sampleMenu.maxHeight, 0)
            sampleMenu.activate(null)
            compare(sampleMenu.state, "hidden")
        }

        function test_comboEmitsDropDownOnAnyRelease() {
            mousePress(combo, 20, 20)
            mouseRelease(combo, 400, 400)
            compare(comboSpy.count, 1)
            compare(findChild(combo, "currentItem").text, "48 kHz")
            compare(findChild(combo, "title").text, "Sample rate")
        }

        function test_disabledComboDoesNothing() {
            combo.enabled = false
            mouseClick(combo, 20, 20)
            compare(comboSpy.count, 0)
            compare(findChild(combo, "glyph").opacity, 0.5)
            combo.enabled = true
        }
    }
}
