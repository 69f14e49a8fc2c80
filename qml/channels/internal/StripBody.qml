import QtQuick
import OvQml 1.0
import GuiSettingsSingleton 1.0
import ConnectionInterfaceSingleton 1.0

// What a shown strip draws and does: its background and touch, the send tint, the name
// area and, top to bottom, the rows its channel has. Each row is made when the strip
// has it and laid out below the one before; the PAFL key sits at the bottom and the
// fader column takes the height between.
Item {
    id: root

    // The strip (ChannelItem) this body fills.
    property Item host: null

    readonly property alias faderMeter: faderColumn.faderMeter
    readonly property alias nameArea: nameArea

    // The permission of the options menu, made the first time the menu is asked for.
    function stripPermission() {
        stripPermissionLoader.active = true
        return stripPermissionLoader.item
    }

    readonly property bool isPlaceholder: !host.channel || host.channel.isPlaceholder
    readonly property bool isAudio: host.channel !== null && host.channel.isAudioChannel
    readonly property bool isValid: host.channel !== null && host.channel.isValid
    readonly property bool hasFader: host.channel !== null && host.channel.hasFader
    readonly property var panDriver: isAudio && host.channel.panDriver ? host.channel.panDriver : null
    readonly property bool stripSelected: host.channel !== null && host.channel.selected && !isPlaceholder
    readonly property int controls: host.channel ? host.channel.stripControls : Channel.STRIP_CONTROLS_STANDARD

    // The selected mix, whose send this strip's fader addresses when it is not the main LR.
    readonly property var selectedMix: ConnectionInterface.channelManager && ConnectionInterface.channelManager.selected
                                       ? ConnectionInterface.channelManager.selected.mix : null
    readonly property bool hasOnPreRow: isValid && host.channel.hasOnPreRow
    readonly property bool hasSendDriver: isAudio && (!!host.channel.assignDriver || !!host.channel.preDriver)
    readonly property bool sendOverlay: hasOnPreRow && hasSendDriver && selectedMix !== null && selectedMix.tintsSendStrips

    readonly property bool showsValueTimers: host.state !== "minimal" && !host.veryThinFader
    readonly property int smallFont: GuiSettings.fontSettings ? GuiSettings.fontSettings.smallPixelSize : 9
    readonly property int normalFont: GuiSettings.fontSettings ? GuiSettings.fontSettings.normalPixelSize : 12
    readonly property real rowHeight: Math.round(70 * host.heightScalingFactor)

    readonly property real inset: Math.max(2, Math.round(4 * host.widthScalingFactor))
    readonly property real innerWidth: width - 2 * inset
    readonly property bool rowsShown: host.state !== "minimal" && !host.isSpacer
    readonly property bool hasMuteRow: host.channel !== null && host.channel.hasMuteRow
    readonly property real rowGap: Math.max(2, Math.round(host.verticalGap / 2))
    readonly property bool hasPaflRow: host.channel !== null && host.channel.hasPaflRow

    // The dB and pan timers are one: starting either stops the other.
    function startDbTimer() {
        if (hasFader && showsValueTimers)
            nameArea.showValue(false)
    }

    function startPanTimer() {
        if (showsValueTimers)
            nameArea.showValue(true)
    }

    Connections {
        target: root.host
        function onActionRightClicked() {
            if (!root.host.onRoutingPage)
                root.host.openOptionsMenu()
        }
        function onActionDoubleClicked() {
            if (!root.host.onRoutingPage && root.host.settingValue("doubleClickMenu", false) === true)
                root.host.openOptionsMenu()
        }
    }

    // The permissions of the strip's channel, which gate its options menu.
    Loader {
        id: stripPermissionLoader
        active: false
        sourceComponent: UserPermissionItem {
            readonly property var permissions: root.host.channel ? root.host.channel.stripPermissions : []
            function validatePermission() {
                return permissions.length === 0 || !manager || manager.isAllowedForCurrentUser(permissions)
            }
            function validateNoText() {
                if (permissions.length === 0 || !manager)
                    return ""
                const texts = manager.permissionStrings
                return texts && permissions[0] < texts.length ? texts[permissions[0]] : ""
            }
            onPermissionsChanged: refreshUserPermissionBindings()
        }
    }

    // Background and the strip's own touch: a release selects, two presses within
    // 300 ms are a double tap, the right button opens the options menu.
    Rectangle {
        id: background
        objectName: "stripBackground"
        anchors.fill: parent
        visible: !root.host.isSpacer
        gradient: root.stripSelected ? theme.channelStripSelected : theme.channelStripUnselected
        color: "transparent"
        border.color: root.stripSelected ? Qt.rgba(0, 1, 0, 1) : root.host.selectable ? "white" : "black"
        border.width: root.stripSelected ? 5 * root.host.widthScalingFactor : 1
    }

    MouseArea {
        id: stripArea
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        property double lastPress: 0
        onPressed: (mouse) => {
            if (mouse.button !== Qt.LeftButton)
                return
            const now = Date.now()
            if (now - lastPress < 300) {
                lastPress = 0
                root.host.actionDoubleClicked()
            } else {
                lastPress = now
            }
        }
        onReleased: (mouse) => {
            if (!containsMouse)
                return
            if (mouse.button === Qt.RightButton) {
                if (root.host.settingValue("doubleClickMenu", false) !== true)
                    root.host.actionRightClicked()
                return
            }
            root.host.selectStrip()
        }
    }

    // The selected mix's colour behind the fader column: this strip's fader is the send.
    Rectangle {
        objectName: "sendOverlay"
        visible: root.sendOverlay && root.host.state !== "minimal"
        x: root.inset
        width: root.innerWidth
        y: root.host.state === "extended" ? onPreRow.y : faderColumn.y
        height: paflRow.y - y
        color: root.selectedMix ? root.selectedMix.darkerChannelColor : "transparent"
    }

    StripNameArea {
        id: nameArea
        host: root.host
        strip: root
    }

    Loader {
        id: muteRow
        x: root.inset
        y: nameArea.y + nameArea.height + root.rowGap
        width: root.innerWidth
        height: root.hasMuteRow ? root.rowHeight : 0
        visible: root.rowsShown && root.hasMuteRow
        opacity: root.host.ghosted ? 0.5 : 1
        enabled: !root.host.ghosted
        active: root.hasMuteRow
        sourceComponent: StripMuteRow {
            channel: root.host.channel
            strip: root
        }
    }

    // Soft key or rotary contents, and the array strips' keys over the whole strip.
    Loader {
        objectName: "softControlRow"
        x: root.inset
        y: muteRow.y
        width: root.innerWidth
        height: root.controls === Channel.STRIP_CONTROLS_SOFT_ROTARY ? root.rowHeight * 3 : root.rowHeight * 2
        active: root.rowsShown && (root.controls === Channel.STRIP_CONTROLS_SOFT_KEY
                                   || root.controls === Channel.STRIP_CONTROLS_SOFT_ROTARY)
        opacity: ConnectionInterface.connectionManager && ConnectionInterface.connectionManager.offlineMode ? 0.3 : 1
        enabled: !(ConnectionInterface.connectionManager && ConnectionInterface.connectionManager.offlineMode)
        sourceComponent: root.controls === Channel.STRIP_CONTROLS_SOFT_ROTARY ? softRotary : softKey
        Component { id: softKey; SoftKeyButton { channel: root.host.channel } }
        Component { id: softRotary; SoftRotaryItem { channel: root.host.channel } }
    }

    Loader {
        objectName: "arrayRow"
        anchors.fill: parent
        anchors.margins: root.inset
        active: root.rowsShown && (root.controls === Channel.STRIP_CONTROLS_MUTE_ARRAY
                                   || root.controls === Channel.STRIP_CONTROLS_SOFT_KEY_ARRAY)
        sourceComponent: root.controls === Channel.STRIP_CONTROLS_SOFT_KEY_ARRAY ? softKeyArray : muteArray
        Component { id: muteArray; ButtonArray { channel: root.host.channel; fontPixelSize: root.smallFont } }
        Component { id: softKeyArray; SoftkeyButtonArray { channel: root.host.channel } }
    }

    Loader {
        id: midiSelectRow
        readonly property bool present: root.isValid && root.host.channel.hasSelectRow && root.host.state === "extended"
        x: root.inset
        y: muteRow.y + muteRow.height + (present ? root.rowGap : 0)
        width: root.innerWidth
        height: present ? root.rowHeight : 0
        visible: present
        active: present
        sourceComponent: LatchingButton {
            objectName: "midiSelectButton"
            text: "Sel"
            driver: root.host.channel ? root.host.channel.selDriver : null
            enableExternalControl: true
            externalValue: root.host.channel && root.host.channel.selLedDriver ? !!root.host.channel.selLedDriver.value : false
            fontPixelSize: root.normalFont
        }
    }

    Loader {
        id: onPreRow
        readonly property bool present: root.hasOnPreRow && root.host.state === "extended"
        x: root.inset
        y: midiSelectRow.y + midiSelectRow.height + (present ? root.rowGap : 0)
        width: root.innerWidth
        height: present ? root.rowHeight : 0
        visible: present
        opacity: root.host.ghosted ? 0.5 : 1
        enabled: !root.host.ghosted
        active: present
        sourceComponent: StripOnPreRow {
            host: root.host
            strip: root
        }
    }

    Loader {
        id: panRow
        readonly property bool present: root.host.channel !== null && root.host.channel.hasPanRow
                                        && root.host.state === "extended" && root.panDriver !== null
        x: root.inset
        y: onPreRow.y + onPreRow.height + (present ? root.rowGap : 0)
        width: root.innerWidth
        height: present ? Math.round(50 * root.host.heightScalingFactor) : 0
        visible: present
        opacity: root.host.ghosted ? 0.5 : 1
        enabled: !root.host.ghosted
        active: present
        sourceComponent: StripPanRow {
            host: root.host
            strip: root
        }
    }

    Loader {
        id: paflRow
        x: root.inset
        width: root.innerWidth
        height: root.hasPaflRow ? root.rowHeight : 0
        y: root.host.height - root.inset - height
        visible: root.rowsShown && root.hasPaflRow
        opacity: root.host.ghosted ? 0.5 : 1
        enabled: !root.host.ghosted
        active: root.hasPaflRow
        sourceComponent: StripPaflRow {
            channel: root.host.channel
            strip: root
        }
    }

    StripFaderColumn {
        id: faderColumn
        host: root.host
        strip: root
        x: root.inset
        y: panRow.y + panRow.height + root.rowGap
        width: root.innerWidth
        height: Math.max(0, paflRow.y - root.rowGap - y)
        visible: root.rowsShown && root.hasFader
        opacity: root.host.ghosted ? 0.5 : 1
        enabled: !root.host.ghosted
    }
}
