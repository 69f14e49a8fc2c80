import QtQuick
import GuiSettingsSingleton 1.0

// Popup content that edits one text: a prompt, a validated input field and an OK
// button. Accepting (Enter or OK) turns curly single quotes into ', each en dash into
// "---" and each em dash into "--", cuts the result to maximumLength and emits accepted
// when its length is within the limits; the caller (a text field) is told as well, and
// its okEnabledForText is asked along with the dialog's own. Return and Enter accept;
// Escape closes the popup without a change.
Item {
    id: dialog

    property string text: ""
    property TextValidator defaultValidator: TextValidator {}
    property var validator: defaultValidator
    property int maximumLength: 6
    property int minimumLength: 0
    property var caller: null
    property string dialogText: ""
    property real bottomMargin: prompt.font.pixelSize > 0 ? promptMetrics.height / 4 : 0
    property bool isSecureText: false
    property bool showHints: true

    // Pages override it to refuse texts of their own; a calling field's own rule counts
    // as well.
    function okEnabledForText(text) {
        return true
    }

    function callerAccepts(text) {
        return !caller || typeof caller.okEnabledForText !== "function" || caller.okEnabledForText(text)
    }

    readonly property alias input: textInput
    // Set once the input has the focus and its text is selected.
    property bool opened: false
    property bool acceptedOnce: false
    readonly property bool okEnabled: okEnabledForText(textInput.text) && callerAccepts(textInput.text)
                                      && textInput.text.length >= minimumLength
                                      && textInput.acceptableInput

    signal accepted(string validatedText, string rawText)

    readonly property var common: typeof theme !== "undefined" && theme && theme.common ? theme.common : null
    readonly property real wf: typeof widthScalingFactor === "number" ? widthScalingFactor : 1
    readonly property real hf: typeof heightScalingFactor === "number" ? heightScalingFactor : 1
    readonly property int hGap: typeof horizontalGap === "number" ? horizontalGap : 10
    readonly property int vGap: typeof verticalGap === "number" ? verticalGap : 10
    readonly property real boxRadius: typeof cornerRadius === "number" ? cornerRadius : 0

    anchors.fill: parent

    function convertedText(raw) {
        let converted = String(raw).replace(/[\u2018\u2019]/g, "'").replace(/\u2013/g, "---").replace(/\u2014/g, "--")
        if (converted.length > maximumLength)
            converted = converted.substring(0, maximumLength)
        return converted
    }

    function accept() {
        // Once only: a second Return before the popup has gone renames nothing twice.
        if (!okEnabled || acceptedOnce)
            return
        const raw = textInput.text
        const converted = convertedText(raw)
        if (converted.length < minimumLength || converted.length > maximumLength)
            return
        acceptedOnce = true
        accepted(converted, raw)
        if (caller && typeof caller.acceptEditedText === "function")
            caller.acceptEditedText(converted)
    }

    onTextChanged: if (textInput.text !== text) textInput.text = text

    Component.onCompleted: {
        textInput.text = text
        // The popup manager sets the fields after creation, the text perhaps before its
        // rules (a text longer than the default maximum would be cut on the way in): once
        // every field is in, the input takes the given text again and selects it.
        Qt.callLater(function() {
            textInput.text = dialog.text
            textInput.forceActiveFocus()
            textInput.selectAll()
            dialog.opened = true
        })
    }

    TextMetrics {
        id: promptMetrics
        font: prompt.font
        text: "Mg"
    }

    Rectangle {
        id: box
        objectName: "renameBox"
        anchors.centerIn: parent
        anchors.verticalCenterOffset: Qt.platform.os === "android" ? -300 * dialog.hf : 0
        width: Math.round(320 * dialog.wf) + Math.round(100 * dialog.wf) + 3 * dialog.hGap
        height: content.height
        radius: dialog.boxRadius
        border.width: 1
        border.color: "white"
        color: "#333333"
        // The common section's inverse gradient, else the theme's own.
        gradient: dialog.common && dialog.common.inverseBackgroundGradient ? dialog.common.inverseBackgroundGradient
                : typeof theme !== "undefined" && theme && theme.inverseBackgroundGradient ? theme.inverseBackgroundGradient
                : null

        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
        }

        Column {
            id: content
            width: parent.width

            Text {
                id: prompt
                objectName: "prompt"
                width: parent.width
                height: 2 * promptMetrics.height
                text: dialog.dialogText
                color: "white"
                font.family: GuiSettings.fontSettings.normalFamily
                font.pixelSize: GuiSettings.fontSettings.largePixelSize
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }

            Item {
                width: parent.width
                height: dialog.bottomMargin
            }

            Item {
                width: parent.width
                height: Math.round(100 * dialog.hf)

                Rectangle {
                    id: inputField
                    x: 2 * dialog.hGap
                    width: okButton.x - dialog.hGap - x
                    height: parent.height
                    radius: dialog.boxRadius
                    color: "white"

                    TextInput {
                        id: textInput
                        objectName: "textInput"
                        anchors.fill: parent
                        anchors.leftMargin: dialog.hGap
                        anchors.rightMargin: dialog.hGap
                        color: "black"
                        font.family: GuiSettings.fontSettings.normalFamily
                        font.pixelSize: GuiSettings.fontSettings.largePixelSize
                        horizontalAlignment: TextInput.AlignHCenter
                        verticalAlignment: TextInput.AlignVCenter
                        echoMode: dialog.isSecureText ? TextInput.Password : TextInput.Normal
                        passwordMaskDelay: 750
                        maximumLength: dialog.maximumLength
                        inputMethodHints: Qt.ImhNoPredictiveText
                        validator: dialog.validator ? dialog.validator : null
                        clip: true
                        focus: true
                        // Until the dialog is open the given text stands, whatever the
                        // input's rules of the moment make of it.
                        onTextChanged: if (dialog.opened) dialog.text = text
                        onAccepted: dialog.accept()
                    }
                }

                StandardButton {
                    id: okButton
                    objectName: "okButton"
                    width: Math.round(100 * dialog.wf) - 2 * dialog.hGap
                    x: box.width - 2 * dialog.hGap - width
                    height: parent.height
                    text: "Ok"
                    fontFamily: GuiSettings.fontSettings.normalFamily
                    fontPixelSize: GuiSettings.fontSettings.largePixelSize
                    radius: dialog.boxRadius
                    enabled: dialog.okEnabled
                    opacity: enabled ? 1 : 0.5
                    onPressedSignal: dialog.accept()
                }
            }

            Item {
                width: parent.width
                height: hint.visible ? 2.2 * promptMetrics.height : dialog.vGap

                Text {
                    id: hint
                    objectName: "hint"
                    visible: dialog.minimumLength !== 0 && dialog.showHints
                    anchors.fill: parent
                    text: "Minimum length " + dialog.minimumLength + " characters"
                    color: "white"
                    font.family: GuiSettings.fontSettings.normalFamily
                    font.pixelSize: GuiSettings.fontSettings.largePixelSize
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
            }
        }
    }
}
