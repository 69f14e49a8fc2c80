import QtQuick
import QtTest
import "qrc:/"

MainWindowStub {
    id: mainWindow

    // The value the first field shows, as a page keeps it; the page takes accepted texts
    // unless it refuses them.
    property string showName: "Show 1"
    property bool refuseNames: false

    Item {
        id: dialogHost
        anchors.fill: parent
    }

    Component {
        id: dialogComponent
        RenamePopupDialog {}
    }

    TextEditBox {
        id: field
        x: 20; y: 20; width: 300; height: 50
        boxText: mainWindow.showName
        dialogText: "Enter new show name:"
        maxLen: 16
        onBoxTextAccepted: (text) => {
            if (!mainWindow.refuseNames)
                mainWindow.showName = text
        }
    }

    TextEditBox {
        id: ruledField
        x: 20; y: 100; width: 300; height: 50
        validatorType: TextEditBase.Numerical
        function okEnabledForText(text) { return text !== "13" }
    }

    SignalSpy { id: acceptedSpy; target: field; signalName: "boxTextAccepted" }
    SignalSpy { id: pressedSpy; target: field; signalName: "pressedSignal" }

    TestCase {
        name: "TextEntry"
        when: windowShown

        property var dialog: null

        function init() {
            failOnWarning(/.?/)
            acceptedSpy.clear()
            pressedSpy.clear()
            field.enabled = true
            mainWindow.showName = "Show 1"
            mainWindow.refuseNames = false
            mainWindow.popupMgr.destroyAllNonPersistentWindows()
            tryVerify(function() { return openDialogs().length === 0 })
        }

        function cleanup() {
            if (dialog) {
                dialog.destroy()
                dialog = null
            }
        }

        function makeDialog(properties) {
            dialog = createTemporaryObject(dialogComponent, dialogHost, properties)
            verify(dialog !== null)
            tryVerify(function() { return dialog.opened && dialog.input.activeFocus })
            return dialog
        }

        function openDialogs() {
            const popups = mainWindow.popupMgr.popups.children
            let open = []
            for (let i = 0; i < popups.length; ++i)
                open.push(popups[i].object)
            return open
        }

        function clickOk(d) {
            mouseClick(findChild(d, "okButton"))
        }

        function test_acceptConverts_data() {
            return [
                { tag: "en dash cut", max: 6, raw: "abcde\u2013", text: "abcde-" },
                { tag: "en dash", max: 16, raw: "a\u2013b", text: "a---b" },
                { tag: "em dash", max: 16, raw: "a\u2014b", text: "a--b" },
                { tag: "right quote", max: 16, raw: "Bob\u2019s", text: "Bob's" },
                { tag: "left quote", max: 16, raw: "\u2018Mix", text: "'Mix" },
            ]
        }

        function test_acceptConverts(data) {
            const d = makeDialog({ maximumLength: data.max, text: data.raw })
            const spy = createTemporaryObject(spyComponent, dialogHost, { target: d })
            verify(d.okEnabled)
            clickOk(d)
            compare(spy.count, 1)
            compare(spy.signalArguments[0][0], data.text)
            compare(spy.signalArguments[0][1], data.raw)
        }

        function test_enterAccepts() {
            const d = makeDialog({ maximumLength: 6 })
            const spy = createTemporaryObject(spyComponent, dialogHost, { target: d })
            keyClick(Qt.Key_A)
            keyClick(Qt.Key_B)
            keyClick(Qt.Key_Return)
            compare(spy.count, 1)
            compare(spy.signalArguments[0][0], "ab")
        }

        function test_minimumLength() {
            const d = makeDialog({ minimumLength: 3, text: "ab" })
            verify(!d.okEnabled)
            verify(!findChild(d, "okButton").enabled)
            compare(findChild(d, "okButton").opacity, 0.5)
            const hint = findChild(d, "hint")
            verify(hint.visible)
            compare(hint.text, "Minimum length 3 characters")
            keyClick(Qt.Key_End)
            keyClick(Qt.Key_C)
            verify(d.okEnabled)
        }

        function test_hintHidden_data() {
            return [
                { tag: "no minimum", min: 0, hints: true },
                { tag: "hints off", min: 3, hints: false },
            ]
        }

        function test_hintHidden(data) {
            const d = makeDialog({ minimumLength: data.min, showHints: data.hints })
            verify(!findChild(d, "hint").visible)
        }

        function test_typingIsLimited_data() {
            return [
                { tag: "numerical takes four digits", type: TextEditBase.Numerical, keys: "12345", text: "1234", ok: true },
                { tag: "numerical refuses a letter", type: TextEditBase.Numerical, keys: "1a", text: "1", ok: true },
                { tag: "ssid refuses a dot", type: TextEditBase.SSID, keys: "my-net_2.", text: "my-net_2", ok: true },
                { tag: "ip address", type: TextEditBase.IpAddress, keys: "10.0.0.1x", text: "10.0.0.1", ok: true },
                { tag: "default refuses #", type: TextEditBase.Default, keys: "ab#c", text: "abc", ok: true },
                { tag: "default cuts at the maximum", type: TextEditBase.Default, max: 6, keys: "abcdefgh", text: "abcdef", ok: true },
            ]
        }

        function test_typingIsLimited(data) {
            const validator = createTemporaryObject(validatorComponent, dialogHost, { validatorType: data.type })
            const d = makeDialog({ validator: validator, maximumLength: data.max === undefined ? 16 : data.max })
            for (let i = 0; i < data.keys.length; ++i)
                keyClick(data.keys[i])
            compare(d.input.text, data.text)
            compare(d.okEnabled, data.ok)
        }

        function test_emptyText_data() {
            return [
                { tag: "ssid accepts it", type: TextEditBase.SSID, ok: true },
                { tag: "numerical accepts it", type: TextEditBase.Numerical, ok: true },
                { tag: "default refuses it", type: TextEditBase.Default, ok: false },
                { tag: "ip address refuses it", type: TextEditBase.IpAddress, ok: false },
            ]
        }

        function test_emptyText(data) {
            const validator = createTemporaryObject(validatorComponent, dialogHost, { validatorType: data.type })
            const d = makeDialog({ validator: validator, text: "" })
            compare(d.okEnabled, data.ok)
        }

        function test_textOutsideTheRuleIsRefused() {
            const d = makeDialog({ text: "a#b" })
            verify(!d.okEnabled)
            const spy = createTemporaryObject(spyComponent, dialogHost, { target: d })
            d.accept()
            compare(spy.count, 0)
        }

        function test_overLongTextIsCut() {
            const d = makeDialog({ maximumLength: 4, text: "abcdefgh" })
            compare(d.input.text, "abcd")
        }

        function test_secureText() {
            const d = makeDialog({ isSecureText: true, text: "pass" })
            compare(d.input.echoMode, TextInput.Password)
            compare(d.input.passwordMaskDelay, 750)
        }

        function test_fieldOpensTheDialogAndTakesItsText() {
            mouseClick(field)
            compare(pressedSpy.count, 1)
            const open = openDialogs()
            compare(open.length, 1)
            const d = open[0]
            compare(d.text, "Show 1")
            compare(d.maximumLength, 16)
            compare(d.dialogText, "Enter new show name:")
            compare(d.caller, field)
            compare(field.cachedBoxText, "Show 1")
            tryVerify(function() { return d.opened && d.input.activeFocus })
            compare(d.input.selectedText, "Show 1")
            keyClick("N")
            keyClick("e")
            keyClick("w")
            clickOk(d)
            compare(field.boxText, "New")
            compare(acceptedSpy.count, 1)
            compare(acceptedSpy.signalArguments[0][0], "New")
            tryVerify(function() { return openDialogs().length === 0 })
            // The field still shows its page's value, whatever the page holds next.
            mainWindow.showName = "Show 2"
            compare(field.boxText, "Show 2")
            compare(findChild(field, "boxText").text, "Show 2")
        }

        // A text longer than the dialog's default maximum reaches it whole: the popup
        // manager writes the text before the field's maximum.
        function test_longTextReachesTheDialogWhole() {
            mainWindow.showName = "Evening Show 12"
            mouseClick(field)
            const d = openDialogs()[0]
            tryVerify(function() { return d.opened && d.input.activeFocus })
            compare(d.maximumLength, 16)
            compare(d.text, "Evening Show 12")
            compare(d.input.text, "Evening Show 12")
            compare(d.input.selectedText, "Evening Show 12")
            field.closeEditPopup()
            tryVerify(function() { return openDialogs().length === 0 })
        }

        // A text the page does not take leaves the page's value in the field, which keeps
        // following the page.
        function test_acceptedTextThePageRefusesIsNotShown() {
            mainWindow.refuseNames = true
            field.openEditDialog()
            const d = openDialogs()[0]
            tryVerify(function() { return d.opened && d.input.activeFocus })
            d.input.text = "Refused"
            clickOk(d)
            compare(acceptedSpy.count, 1)
            compare(acceptedSpy.signalArguments[0][0], "Refused")
            tryVerify(function() { return openDialogs().length === 0 })
            compare(field.boxText, "Show 1")
            mainWindow.showName = "Show 3"
            compare(findChild(field, "boxText").text, "Show 3")
        }

        // In its popup the prompt hears the keys: Escape leaves the name as it was, Return
        // accepts once however often it is pressed before the popup goes.
        function test_promptKeys() {
            field.openEditDialog()
            let d = openDialogs()[0]
            tryVerify(function() { return d.opened && d.input.activeFocus })
            keyClick("X")
            keyClick(Qt.Key_Escape)
            tryVerify(function() { return openDialogs().length === 0 })
            compare(field.boxText, "Show 1")
            compare(acceptedSpy.count, 0)

            field.openEditDialog()
            d = openDialogs()[0]
            tryVerify(function() { return d.opened && d.input.activeFocus })
            keyClick("Y")
            keyClick(Qt.Key_Return)
            keyClick(Qt.Key_Enter)
            tryVerify(function() { return openDialogs().length === 0 })
            compare(acceptedSpy.count, 1)
            compare(field.boxText, "Y")
        }

        function test_closeEditPopupClosesTheDialog() {
            field.openEditDialog()
            compare(openDialogs().length, 1)
            field.closeEditPopup()
            tryVerify(function() { return openDialogs().length === 0 })
            compare(field.boxText, "Show 1")
            compare(acceptedSpy.count, 0)
        }

        function test_disabledFieldReportsTheTapButOpensNothing() {
            field.enabled = false
            mouseClick(field)
            compare(pressedSpy.count, 1)
            compare(openDialogs().length, 0)
            compare(findChild(field, "editButton").border.color, mainWindow.theme.common.editTextDisabledBorder)
        }

        function test_fieldRulesReachTheDialog() {
            ruledField.openEditDialog()
            const d = openDialogs()[0]
            tryVerify(function() { return d.opened && d.input.activeFocus })
            keyClick("1")
            keyClick("3")
            verify(!d.okEnabled)
            keyClick("5")
            verify(d.okEnabled)
            keyClick("x")
            compare(d.input.text, "135")
            ruledField.closeEditPopup()
        }

        function test_secureFieldIsMasked() {
            field.isSecureText = true
            compare(findChild(field, "boxText").text, "\u2022\u2022\u2022\u2022\u2022\u2022")
            field.isSecureText = false
            mainWindow.showName = ""
            field.placeHolderText = "Name"
            compare(findChild(field, "boxText").text, "Name")
        }
    }

    Component {
        id: spyComponent
        SignalSpy { signalName: "accepted" }
    }

    Component {
        id: validatorComponent
        TextValidator {}
    }
}
