import QtQuick
import GuiSettingsSingleton 1.0

// A menu that drops down from its top edge: one row per entry {buttonText, subText,
// action, enabled}. A tap on an enabled entry hides the menu and then calls the entry's
// action with the entry; a disabled entry does nothing. Hidden until a page sets the
// state "visible".
Rectangle {
    id: menu

    property var activeModel: [
        { buttonText: "MenuItem 1", subText: "this menu has subtext", action: function(entry) { console.log(entry.buttonText, "pressed") } },
        { buttonText: "MenuItem 2", subText: "this menu has subtext", action: function(entry) { console.log(entry.buttonText, "pressed") } },
        { buttonText: "MenuItem 3", subText: "this menu has subtext", action: function(entry) { console.log(entry.buttonText, "pressed") } }
    ]
    property real widthScalingFactor: 1
    property real heightScalingFactor: 1
    property real itemHeight: 128 * heightScalingFactor
    readonly property int entryCount: !activeModel ? 0
                                      : typeof activeModel.length === "number" ? activeModel.length
                                      : typeof activeModel.count === "number" ? activeModel.count : 0
    property real maxHeight: entryCount * itemHeight
    property bool showSeparator: true

    // The page height that paces the animations.
    readonly property real pageHeight: typeof mainPage !== "undefined" && mainPage && mainPage.height > 0
                                       ? mainPage.height : 1416

    x: 128 * widthScalingFactor
    y: 128 * heightScalingFactor
    width: 400 * widthScalingFactor
    clip: true
    state: "hidden"

    // An entry of a plain array or of a list model.
    function entryAt(i) {
        if (!activeModel || i < 0 || i >= entryCount)
            return null
        return typeof activeModel.get === "function" ? activeModel.get(i) : activeModel[i]
    }

    function entryEnabled(entry) {
        return !!entry && entry.enabled !== false
    }

    function activate(entry) {
        if (!entryEnabled(entry))
            return
        state = "hidden"
        if (typeof entry.action === "function")
            entry.action(entry)
    }

    states: [
        State {
            name: "visible"
            PropertyChanges { target: menu; visible: true; height: menu.maxHeight; opacity: 1 }
        },
        State {
            name: "hidden"
            PropertyChanges { target: menu; visible: false; height: 0; opacity: 0 }
        }
    ]

    transitions: Transition {
        SmoothedAnimation { property: "height"; velocity: 2 * menu.pageHeight }
        SmoothedAnimation { property: "opacity"; velocity: menu.pageHeight / 8 }
    }

    Column {
        id: rows
        width: menu.width

        Repeater {
            model: menu.entryCount
            delegate: Item {
                id: row
                readonly property var entry: menu.entryAt(index)
                readonly property bool hasSubText: !!entry && !!entry.subText
                width: rows.width
                height: menu.itemHeight

                Text {
                    objectName: "entryText"
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.verticalCenterOffset: row.hasSubText ? -0.6 * GuiSettings.fontSettings.normalPixelSize : 0
                    text: row.entry && row.entry.buttonText !== undefined ? String(row.entry.buttonText) : ""
                    color: menu.entryEnabled(row.entry) ? "white" : "#333333"
                    font.family: GuiSettings.fontSettings.normalFamily
                    font.pixelSize: GuiSettings.fontSettings.largePixelSize
                }

                Text {
                    visible: row.hasSubText
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.verticalCenterOffset: 0.6 * GuiSettings.fontSettings.largePixelSize
                    text: row.hasSubText ? String(row.entry.subText) : ""
                    color: menu.entryEnabled(row.entry) ? "white" : "#333333"
                    font.family: GuiSettings.fontSettings.normalFamily
                    font.pixelSize: GuiSettings.fontSettings.normalPixelSize
                }

                Rectangle {
                    visible: menu.showSeparator && index < menu.entryCount - 1
                    width: 0.8 * parent.width
                    height: 8 * menu.heightScalingFactor
                    radius: height / 2
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.verticalCenter: parent.bottom
                    color: Qt.rgba(0, 0, 0, 0.3)
                }

                MouseArea {
                    anchors.fill: parent
                    onClicked: menu.activate(row.entry)
                }
            }
        }
    }
}
