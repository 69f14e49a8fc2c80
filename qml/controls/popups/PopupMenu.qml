import QtQuick
import GuiSettingsSingleton 1.0
import PersistentLocalSettingsSingleton 1.0

// A menu of buttons shown as popup content. Each entry of menuItems is
// { text, action, visible, enabled }; a tap runs the entry's action, hides the menu,
// emits closed() and closes the popup. On the desktop the menu is a small white list
// at the pointer (above it when it would run past the bottom); for touch it is a
// centred box of large buttons, moved a quarter of the height up or down.
Item {
    id: menu

    property var menuItems: [
        { text: "Test Menu Item", action: function() { console.log("Override property menuItems") } }
    ]
    property bool desktopMode: !(PersistentLocalSettings && PersistentLocalSettings.doubleClickMenu
                                 && PersistentLocalSettings.doubleClickMenu.value === true)
    property bool absolutePosition: desktopMode
    property var position: Qt.point(0, 0)
    property bool showInTopRegion: false
    property bool showTitle: true
    property string titleText: ""
    property real fadeVelocity: 6.0

    readonly property bool hasWindow: typeof mainWindow !== "undefined" && mainWindow !== null
    readonly property real widthFactor: hasWindow ? mainWindow.widthScalingFactor : GuiSettings.widthScalingFactor
    readonly property real heightFactor: hasWindow ? mainWindow.heightScalingFactor : GuiSettings.heightScalingFactor
    property real buttonWidth: (desktopMode ? 160 : 256) * widthFactor
    property real buttonHeight: (desktopMode ? 48 : 96) * heightFactor
    property real buttonSpacing: (desktopMode ? 0 : 32) * heightFactor
    property real titleHeight: (desktopMode ? 64 : 32) * heightFactor
    readonly property alias menuBox: box
    readonly property var activeTheme: typeof theme !== "undefined" ? theme : null
    readonly property var entries: Array.isArray(menuItems) ? menuItems : []
    readonly property bool titleShown: showTitle && titleText !== ""
    // The position may be a point or any object with x and y.
    readonly property real positionX: position && isFinite(position.x) ? Number(position.x) : 0
    readonly property real positionY: position && isFinite(position.y) ? Number(position.y) : 0

    signal closed()

    function closePopup() {
        if (parent && typeof parent.closePopup === "function")
            parent.closePopup()
    }

    function entryVisible(entry) {
        return entry !== null && typeof entry === "object" && entry.visible !== false
    }

    function entryEnabled(entry) {
        return entryVisible(entry) && entry.enabled !== false
    }

    function activate(entry) {
        if (typeof entry.action === "function")
            entry.action()
        dismiss()
    }

    function dismiss() {
        menu.state = "hidden"
        menu.closed()
        menu.closePopup()
    }

    // Escape leaves the menu without choosing.
    Keys.onEscapePressed: dismiss()

    anchors.fill: parent
    opacity: 0
    visible: opacity > 0
    state: "hidden"

    states: [
        State {
            name: "shown"
            PropertyChanges { target: menu; opacity: 1 }
        },
        State {
            name: "hidden"
            PropertyChanges { target: menu; opacity: 0 }
        }
    ]

    transitions: Transition {
        SmoothedAnimation { property: "opacity"; velocity: menu.fadeVelocity }
    }

    Rectangle {
        id: box
        objectName: "menuBox"

        readonly property real belowY: menu.positionY + 1
        readonly property real aboveY: menu.positionY - (height + 1)
        readonly property real centredY: (menu.height - height) / 2
                                         + (menu.showInTopRegion ? -menu.height / 4 : menu.height / 4)

        x: menu.absolutePosition ? menu.positionX + 1 : (menu.width - width) / 2
        y: menu.absolutePosition ? (belowY + height > menu.height ? aboveY : belowY) : centredY
        width: menu.desktopMode ? menu.buttonWidth : 1.171875 * menu.buttonWidth
        height: column.height + menu.buttonSpacing
        color: "white"
        gradient: !menu.desktopMode && menu.activeTheme ? menu.activeTheme.inverseBackgroundGradient : null
        border.color: menu.desktopMode ? "black" : "white"
        border.width: menu.desktopMode ? 1 : 2
        radius: menu.desktopMode ? 0 : (20 / 1344) * menu.height

        // Clicks on the box stay in the menu.
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
        }

        Column {
            id: column
            anchors.top: parent.top
            anchors.topMargin: menu.buttonSpacing
            anchors.horizontalCenter: parent.horizontalCenter
            width: menu.buttonWidth
            spacing: menu.buttonSpacing

            Item {
                objectName: "menuTitle"
                width: parent.width
                // A title that wraps takes the lines it needs, clear of the line below.
                height: Math.max(menu.titleHeight, titleLabel.implicitHeight) + menu.buttonSpacing
                visible: menu.titleShown

                Text {
                    id: titleLabel
                    objectName: "menuTitleText"
                    anchors.fill: parent
                    text: menu.titleText
                    // Dark enough on the white box to read at the smallest type.
                    color: menu.desktopMode ? "#4D4D4D" : "white"
                    font.family: GuiSettings.fontSettings.normalFamily
                    font.pixelSize: Math.max(1, GuiSettings.fontSettings.normalPixelSize)
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    wrapMode: Text.WordWrap
                }
            }

            Item {
                objectName: "menuTitleLine"
                width: parent.width
                height: 5
                visible: menu.desktopMode && menu.showTitle

                Rectangle {
                    anchors.centerIn: parent
                    width: 0.9 * parent.width
                    height: 1
                    color: "#666666"
                }
            }

            Repeater {
                model: menu.entries
                delegate: StandardButton {
                    objectName: "menuEntry" + index
                    readonly property var entry: modelData
                    readonly property bool entryShown: menu.entryVisible(entry)
                    width: menu.buttonWidth
                    height: entryShown ? menu.buttonHeight : 0
                    visible: entryShown
                    enabled: menu.entryEnabled(entry)
                    opacity: enabled ? 1 : 0.3
                    text: entryShown && entry.text !== undefined && entry.text !== null ? String(entry.text) : ""
                    fontFamily: GuiSettings.fontSettings.normalFamily
                    fontPixelSize: Math.max(1, GuiSettings.fontSettings.normalPixelSize)
                    fontColor: menu.desktopMode ? "black" : "white"
                    mouseHover: true
                    color: menu.desktopMode ? "transparent" : (menu.activeTheme && menu.activeTheme.common
                                                         ? menu.activeTheme.common.buttonFillColor : "#46364B")
                    gradient: menu.desktopMode || !menu.activeTheme || !menu.activeTheme.common
                              ? null : menu.activeTheme.common.buttonGradient
                    border.color: "white"
                    border.width: menu.desktopMode ? 0 : 2
                    radius: menu.desktopMode ? 0 : 10 * menu.widthFactor
                    onPressedSignal: menu.activate(entry)
                }
            }
        }
    }
}
