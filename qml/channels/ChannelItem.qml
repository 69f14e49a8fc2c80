import QtQuick
import OvQml 1.0
import ConnectionInterfaceSingleton 1.0
import PersistentLocalSettingsSingleton 1.0

// One channel strip: the name area, then the rows its channel has (mute, soft key or
// rotary, array keys, MIDI select, on/pre, pan, the fader over its meter with the
// compressor and gate reduction meters, PAFL). The channel object says which rows and
// permissions its strip has; the rows themselves are in internal/. A touch selects the
// strip; touching the fader shows its level in the name area for two seconds, moving the
// pan its position. States "normal", "extended" (more rows) and "minimal" (the name area
// alone).
//
// The tray keeps many strips waiting outside the view, so the strip itself holds only
// what its users read; everything the shown controls need is made with them.
Item {
    id: root

    property var channel: null
    property real verticalGap: 10 * heightScalingFactor
    property real horizontalGap: 10 * widthScalingFactor
    property real heightScalingFactor: 1
    property real widthScalingFactor: 1
    property var flickableContainer: null
    readonly property var faderMeter: body.item ? body.item.faderMeter : null
    property bool showGRMeters: true
    property bool narrowScale: false
    readonly property var nameRectangle: body.item ? body.item.nameArea : null
    property bool disableSwipesOnFaderMeter: true
    property bool isMixPanelFader: false
    property bool useMonitorParam: false
    property bool userPermissionPrePost: true
    property string userPermissionPrePostText: ""
    property int traySize: settingValue("numberOfChannelsInTray", 8)
    property bool onRoutingPage: false
    // False while the strip waits in its tray outside the view, where it shows nothing:
    // it keeps its place and makes what it shows the first time the tray brings it near.
    property bool controlsMade: true

    readonly property bool faderHeld: faderMeter ? faderMeter.faderActiveFlag : false

    signal actionDoubleClicked()
    signal actionRightClicked()

    function settingValue(name, fallback) {
        const setting = PersistentLocalSettings ? PersistentLocalSettings[name] : null
        return setting && setting.value !== undefined ? setting.value : fallback
    }

    readonly property bool lowVisualMode: !visible || ConnectionInterface.guiResizing
    readonly property bool noChannelSelected: !channel || channel.isPlaceholder
    readonly property bool isSpacer: channel !== null && channel.isSpacer
    readonly property bool selectable: channel !== null && channel.isSelectable
    readonly property bool thinFader: traySize > 8
    readonly property bool veryThinFader: traySize > 12
    // The main LR's monitor fader while useMonitorParam is set, else the strip's own.
    readonly property var faderDriver: !channel ? null
                                       : useMonitorParam && channel.hasMonitorFader ? channel.monitorFaderDriver
                                       : channel.hasFader ? channel.faderDriver : null
    readonly property string faderValueString: !channel ? ""
                                               : useMonitorParam && channel.hasMonitorFader ? channel.monitorFaderValueString
                                               : channel.hasFader && channel.faderValueString !== undefined ? channel.faderValueString : ""
    readonly property bool ghosted: channel !== null && channel.ghosted

    objectName: channel ? channel.channelTypeName + channel.channelNumber : "channelItem"
    enabled: channel !== null && channel.isValid
    opacity: channel !== null && channel.isValid ? 1 : 0
    // The states need no changes of their own: the rows follow the state's name.
    state: "normal"

    // Shows the fader's level, or the pan's position, in the name area for two seconds
    // (strips outside the view show nothing, so they have nothing to show it in).
    function startDbTimer() {
        if (body.item)
            body.item.startDbTimer()
    }

    function startPanTimer() {
        if (body.item)
            body.item.startPanTimer()
    }

    function selectStrip() {
        if (!selectable || isSpacer || !channel)
            return
        const manager = ConnectionInterface.channelManager
        if (manager && manager.selected)
            manager.selected.setChannelWithStrip(channel, isMixPanelFader)
        if (!ghosted)
            startDbTimer()
    }

    function permissionBlocked(text) {
        if (typeof mainPage !== "undefined" && mainPage)
            mainPage.userPermissionBlocked(text)
    }

    // The descriptor of the options menu, or null when the strip has none.
    function optionsDescriptor() {
        const cpr = channel ? channel.copyPasteResetType : -1
        if (cpr < 0)
            return null
        return {
            title: channel.optionsMenuTitle,
            channelIndex: channel.channelIndex,
            copyPasteReset: { cprType: cpr, canCopy: true, canPaste: true, canReset: true }
        }
    }

    // The permission that gates the menu lives with the shown controls: a strip that
    // has not made them opens no menu.
    function openOptionsMenu() {
        const permission = body.item ? body.item.stripPermission() : null
        if (!permission)
            return
        if (!permission.hasPermission) {
            permissionBlocked(permission.noPermissionText)
            return
        }
        const descriptor = optionsDescriptor()
        if (!descriptor)
            return
        if (typeof mainPage !== "undefined" && mainPage && typeof mainPage.showItemOptionsDialog === "function")
            mainPage.showItemOptionsDialog(descriptor)
    }

    // What the strip shows.
    Loader {
        id: body
        anchors.fill: parent
        active: root.controlsMade
        sourceComponent: StripBody { host: root }
    }
}
