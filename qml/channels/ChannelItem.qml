import QtQuick
import QtQuick.Window
import OvQml 1.0
import GuiSettingsSingleton 1.0
import ConnectionInterfaceSingleton 1.0
import PersistentLocalSettingsSingleton 1.0

// One channel strip: the name area, then the rows the strip's type has (mute, soft key
// or rotary, array keys, MIDI select, on/pre, pan, the fader over its meter with the
// compressor and gate reduction meters, PAFL). A touch selects the strip; touching the
// fader shows its level in the name area for two seconds, moving the pan its position.
// States "normal", "extended" (more rows) and "minimal" (the name area alone).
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
    readonly property bool noChannelSelected: !channel || channel.uiChannelType === Channel.UNUSED
    readonly property bool isSpacer: channel !== null && channel.uiChannelType === Channel.SPACER
    readonly property bool selectable: channel !== null && channel.uiChannelType !== Channel.UNUSED
                                       && channel.uiChannelType !== Channel.MUTEGROUP_ARRAY
                                       && channel.uiChannelType !== Channel.SOFTROTARY
    readonly property bool thinFader: traySize > 8
    readonly property bool veryThinFader: traySize > 12
    // The main LR's monitor fader while useMonitorParam is set, else the strip's own.
    readonly property var faderDriver: !channel ? null
                                       : useMonitorParam && channel.uiChannelType === Channel.MAIN_LR ? channel.monitorFaderDriver
                                       : channel.hasFader ? channel.faderDriver : null
    readonly property string faderValueString: !channel ? ""
                                               : useMonitorParam && channel.uiChannelType === Channel.MAIN_LR ? channel.monitorFaderValueString
                                               : channel.hasFader && channel.faderValueString !== undefined ? channel.faderValueString : ""
    readonly property bool ghosted: channel !== null && channel.uiChannelType === Channel.FX_RETURN
                                    && channel.stripIsVisible === false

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

    // The copy/paste/reset type of the options menu of each strip type (none: -1).
    function cprType() {
        switch (channel ? channel.uiChannelType : Channel.UNUSED) {
        case Channel.INPUT:
        case Channel.FX_RETURN:
            return CopyPasteResetDriver.CPR_TYPE_IPCHANNEL
        case Channel.MAIN_LR:
        case Channel.MATRIX:
        case Channel.AUX:
        case Channel.GROUP:
            return CopyPasteResetDriver.CPR_TYPE_MIXCHANNEL
        case Channel.DCA:
            return CopyPasteResetDriver.CPR_TYPE_DCA_ASSIGN
        }
        return -1
    }

    // The descriptor of the options menu, or null when the strip has none.
    function optionsDescriptor() {
        const cpr = cprType()
        if (cpr < 0 || !channel)
            return null
        const name = channel.channelName !== "" ? channel.channelName : channel.designator
        return {
            title: (channel.uiChannelType === Channel.DCA ? "Assignments " : "Processing ") + name,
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
        sourceComponent: Item {
            id: strip
            readonly property alias faderMeter: faderLoader.item
            readonly property alias nameArea: nameArea

            // The permission of the options menu, made the first time the menu is asked for.
            function stripPermission() {
                stripPermissionLoader.active = true
                return stripPermissionLoader.item
            }

            readonly property int type: root.channel ? root.channel.uiChannelType : Channel.UNUSED
            readonly property bool isPlaceholder: type === Channel.UNUSED
            readonly property bool isAudio: root.channel !== null && root.channel.isAudioChannel
            readonly property bool isValid: root.channel !== null && root.channel.isValid
            readonly property bool hasFader: root.channel !== null && root.channel.hasFader
            readonly property var panDriver: isAudio && root.channel.panDriver ? root.channel.panDriver : null
            readonly property bool stripSelected: root.channel !== null && root.channel.selected && !isPlaceholder
            readonly property bool threeLineType: type === Channel.SOFTKEY || type === Channel.MUTEGROUP
                                                  || type === Channel.SOFTKEY_ARRAY || type === Channel.MUTEGROUP_ARRAY

            // The selected mix, whose send this strip's fader addresses when it is not the main LR.
            readonly property var selectedMix: ConnectionInterface.channelManager && ConnectionInterface.channelManager.selected
                                               ? ConnectionInterface.channelManager.selected.mix : null
            readonly property bool hasOnPreRow: isValid && (type === Channel.INPUT || type === Channel.FX_RETURN || type === Channel.GROUP)
            readonly property bool hasSendDriver: isAudio && (!!root.channel.assignDriver || !!root.channel.preDriver)
            readonly property bool sendOverlay: hasOnPreRow && hasSendDriver && selectedMix !== null
                                                && selectedMix.uiChannelType !== Channel.MAIN_LR
                                                && selectedMix.uiChannelType !== Channel.GROUP

            readonly property bool showsValueTimers: root.state !== "minimal" && !root.veryThinFader
            readonly property int smallFont: GuiSettings.fontSettings ? GuiSettings.fontSettings.smallPixelSize : 9
            readonly property int normalFont: GuiSettings.fontSettings ? GuiSettings.fontSettings.normalPixelSize : 12
            readonly property real rowHeight: Math.round(70 * root.heightScalingFactor)

            // Refused until the permission is known.
            readonly property bool prePostAllowed: root.userPermissionPrePost && prePostPermission.item !== null
                                                   && prePostPermission.item.hasPermission
            readonly property string prePostBlockedText: root.userPermissionPrePostText !== "" ? root.userPermissionPrePostText
                                                         : prePostPermission.item ? prePostPermission.item.noPermissionText : ""

            readonly property real inset: Math.max(2, Math.round(4 * root.widthScalingFactor))
            readonly property real innerWidth: width - 2 * inset
            readonly property bool rowsShown: root.state !== "minimal" && !root.isSpacer
            readonly property bool hasMuteRow: type !== Channel.SOFTKEY && type !== Channel.SOFTROTARY && type !== Channel.SOFTKEY_ARRAY
                                               && type !== Channel.MUTEGROUP_ARRAY && type !== Channel.SPACER && !isPlaceholder
            readonly property real rowGap: Math.max(2, Math.round(root.verticalGap / 2))
            readonly property bool hasPaflRow: isAudio || type === Channel.DCA || type === Channel.MIDI
            readonly property bool hasCompRow: root.showGRMeters && root.channel !== null && root.channel.hasComp && isAudio
            readonly property bool hasGateRow: root.showGRMeters && root.channel !== null && root.channel.hasGate && isAudio
            readonly property real grWidth: Math.max(6, Math.round(14 * root.widthScalingFactor))

            // The dB and pan timers are one: starting either stops the other.
            function startDbTimer() {
                if (!hasFader || !showsValueTimers)
                    return
                valueTimer.showsPan = false
                valueTimer.restart()
            }

            function startPanTimer() {
                if (!showsValueTimers)
                    return
                valueTimer.showsPan = true
                valueTimer.restart()
            }

            Timer { id: valueTimer; objectName: "valueTimer"; interval: 2000; property bool showsPan: false }

            // Another channel stops the level's display.
            readonly property var shownChannel: root.channel
            onShownChannelChanged: if (!valueTimer.showsPan) valueTimer.stop()

            Connections {
                target: root
                function onActionRightClicked() {
                    if (!root.onRoutingPage)
                        root.openOptionsMenu()
                }
                function onActionDoubleClicked() {
                    if (!root.onRoutingPage && root.settingValue("doubleClickMenu", false) === true)
                        root.openOptionsMenu()
                }
            }

            // The permissions of the strip's type, which gate its options menu.
            Loader {
                id: stripPermissionLoader
                active: false
                sourceComponent: UserPermissionItem {
                    readonly property var permissions: {
                        switch (strip.type) {
                        case Channel.INPUT:
                        case Channel.GROUP:
                            return [QtUserPermissionManager.USER_PERMISSION_INPUT_GRP_PROCESSING,
                                    QtUserPermissionManager.USER_PERMISSION_INPUT_GRP_EQ,
                                    QtUserPermissionManager.USER_PERMISSION_INPUT_GRP_PREAMP]
                        case Channel.AUX:
                        case Channel.MATRIX:
                        case Channel.MAIN_LR:
                            return [QtUserPermissionManager.USER_PERMISSION_MIX_PROCESSING,
                                    QtUserPermissionManager.USER_PERMISSION_MIX_EQ,
                                    QtUserPermissionManager.USER_PERMISSION_MIX_PREAMP]
                        case Channel.FX_RETURN:
                            return [QtUserPermissionManager.USER_PERMISSION_FX_PARAMS]
                        }
                        return []
                    }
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

            // On and pre of every strip need the routing permission; made with the buttons.
            Loader {
                id: prePostPermission
                active: onPreRow.present
                sourceComponent: UserPermissionItem {
                    function validatePermission() {
                        return !manager || manager.isAllowedForCurrentUser([QtUserPermissionManager.USER_PERMISSION_ROUTING_ASSIGN_PREPOST])
                    }
                    function validateNoText() {
                        const texts = manager ? manager.permissionStrings : null
                        const p = QtUserPermissionManager.USER_PERMISSION_ROUTING_ASSIGN_PREPOST
                        return texts && p < texts.length ? texts[p] : ""
                    }
                }
            }

            // Background and the strip's own touch: a release selects, two presses within
            // 300 ms are a double tap, the right button opens the options menu.
            Rectangle {
                id: background
                objectName: "stripBackground"
                anchors.fill: parent
                visible: !root.isSpacer
                gradient: strip.stripSelected ? theme.selectedButtonGradient : theme.unselectedButtonGradient
                color: "transparent"
                border.color: strip.stripSelected ? Qt.rgba(0, 1, 0, 1) : root.selectable ? "white" : "black"
                border.width: strip.stripSelected ? 5 * root.widthScalingFactor : 1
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
                        root.actionDoubleClicked()
                    } else {
                        lastPress = now
                    }
                }
                onReleased: (mouse) => {
                    if (!containsMouse)
                        return
                    if (mouse.button === Qt.RightButton) {
                        if (root.settingValue("doubleClickMenu", false) !== true)
                            root.actionRightClicked()
                        return
                    }
                    root.selectStrip()
                }
            }


            // The selected mix's colour behind the fader column: this strip's fader is the send.
            Rectangle {
                objectName: "sendOverlay"
                visible: strip.sendOverlay && root.state !== "minimal"
                x: strip.inset
                width: strip.innerWidth
                y: root.state === "extended" ? onPreRow.y : faderColumn.y
                height: paflRow.y - y
                color: strip.selectedMix ? strip.selectedMix.darkerChannelColor : "transparent"
            }

            Rectangle {
                id: nameArea
                objectName: "nameArea"
                visible: !root.isSpacer
                x: strip.inset
                y: strip.inset
                width: strip.innerWidth
                height: root.state === "minimal" ? root.height - 2 * strip.inset
                      : Math.round((root.state === "extended" ? 120 : 70) * root.heightScalingFactor)
                opacity: root.ghosted ? 0.5 : 1
                color: root.channel ? root.channel.darkerChannelColor : "black"
                border.color: root.state === "minimal" && strip.stripSelected ? Qt.rgba(0, 1, 0, 1)
                            : root.useMonitorParam ? "#FF1010" : root.channel ? root.channel.channelColor : "black"
                border.width: root.state === "minimal" && strip.stripSelected ? 5 * root.widthScalingFactor : 2

                readonly property string nameOrDesignator: {
                    if (!root.channel)
                        return ""
                    if (root.channel.channelName !== "")
                        return root.channel.channelName
                    const twoLine = (!root.isMixPanelFader && root.thinFader) || (root.isMixPanelFader && !strip.threeLineType)
                    return twoLine ? root.channel.designatorTwoLine : root.channel.designator
                }

                Text {
                    id: nameText
                    objectName: "nameText"
                    anchors.fill: parent
                    anchors.margins: 2
                    text: valueTimer.running && !valueTimer.showsPan && strip.hasFader ? root.faderValueString
                        : valueTimer.running && valueTimer.showsPan && strip.panDriver ? root.channel.panValueString
                        : nameArea.nameOrDesignator
                    color: "white"
                    wrapMode: Text.WordWrap
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    font.pixelSize: !root.isMixPanelFader && (root.veryThinFader || (root.thinFader && strip.threeLineType))
                                    ? strip.smallFont : strip.normalFont
                    fontSizeMode: Text.Fit
                    minimumPixelSize: 6
                }

                Text {
                    objectName: "cornerDesignator"
                    visible: root.state === "extended" && root.channel !== null && root.channel.channelName !== ""
                    x: 3
                    y: 2
                    text: root.channel ? root.channel.designator : ""
                    color: "white"
                    font.pixelSize: strip.smallFont
                }
            }


            Loader {
                id: muteRow
                x: strip.inset
                y: nameArea.y + nameArea.height + strip.rowGap
                width: strip.innerWidth
                height: strip.hasMuteRow ? strip.rowHeight : 0
                visible: strip.rowsShown && strip.hasMuteRow
                opacity: root.ghosted ? 0.5 : 1
                enabled: !root.ghosted
                active: strip.hasMuteRow
                sourceComponent: MuteButton {
                    channel: root.channel
                    radius: cornerRadius
                    fontPixelSize: strip.normalFont
                }
            }

            // Soft key or rotary contents, and the array strips' keys over the whole strip.
            Loader {
                objectName: "softControlRow"
                x: strip.inset
                y: muteRow.y
                width: strip.innerWidth
                height: strip.type === Channel.SOFTROTARY ? strip.rowHeight * 3 : strip.rowHeight * 2
                active: strip.rowsShown && (strip.type === Channel.SOFTKEY || strip.type === Channel.SOFTROTARY)
                opacity: ConnectionInterface.connectionManager && ConnectionInterface.connectionManager.offlineMode ? 0.3 : 1
                enabled: !(ConnectionInterface.connectionManager && ConnectionInterface.connectionManager.offlineMode)
                sourceComponent: strip.type === Channel.SOFTROTARY ? softRotary : softKey
                Component { id: softKey; SoftKeyButton { channel: root.channel } }
                Component { id: softRotary; SoftRotaryItem { channel: root.channel } }
            }

            Loader {
                objectName: "arrayRow"
                anchors.fill: parent
                anchors.margins: strip.inset
                active: strip.rowsShown && (strip.type === Channel.MUTEGROUP_ARRAY || strip.type === Channel.SOFTKEY_ARRAY)
                sourceComponent: strip.type === Channel.SOFTKEY_ARRAY ? softKeyArray : muteArray
                Component { id: muteArray; ButtonArray { channel: root.channel; fontPixelSize: strip.smallFont } }
                Component { id: softKeyArray; SoftkeyButtonArray { channel: root.channel } }
            }

            Loader {
                id: midiSelectRow
                readonly property bool present: strip.type === Channel.MIDI && strip.isValid && root.state === "extended"
                x: strip.inset
                y: muteRow.y + muteRow.height + (present ? strip.rowGap : 0)
                width: strip.innerWidth
                height: present ? strip.rowHeight : 0
                visible: present
                active: present
                sourceComponent: LatchingButton {
                    objectName: "midiSelectButton"
                    text: "Sel"
                    driver: root.channel ? root.channel.selDriver : null
                    enableExternalControl: true
                    externalValue: root.channel && root.channel.selLedDriver ? !!root.channel.selLedDriver.value : false
                    fontPixelSize: strip.normalFont
                }
            }

            Item {
                id: onPreRow
                readonly property bool present: strip.hasOnPreRow && root.state === "extended"
                x: strip.inset
                y: midiSelectRow.y + midiSelectRow.height + (present ? strip.rowGap : 0)
                width: strip.innerWidth
                height: present ? strip.rowHeight : 0
                visible: present
                opacity: root.ghosted ? 0.5 : 1
                enabled: !root.ghosted
                readonly property real buttonWidth: (width - strip.rowGap) / 2
                readonly property bool shortTexts: 1.5 * strip.normalFont > buttonWidth

                Loader {
                    width: onPreRow.buttonWidth
                    height: onPreRow.height
                    active: onPreRow.present && !!root.channel.assignDriver
                    sourceComponent: Item {
                        LatchingButton {
                            objectName: "onButton"
                            anchors.fill: parent
                            text: onPreRow.shortTexts ? "O" : "On"
                            driver: root.channel.assignDriver
                            latchingColor: Qt.rgba(0, 0.8, 0, 1)
                            autoTextColorEnable: true
                            fontPixelSize: strip.normalFont
                            userPermissionEnabled: strip.prePostAllowed
                            onUserPermissionBlocked: root.permissionBlocked(strip.prePostBlockedText)
                        }
                    }
                }
                Loader {
                    x: onPreRow.buttonWidth + strip.rowGap
                    width: onPreRow.buttonWidth
                    height: onPreRow.height
                    active: onPreRow.present && !!root.channel.preDriver
                    sourceComponent: Item {
                        LatchingButton {
                            objectName: "preButton"
                            anchors.fill: parent
                            text: onPreRow.shortTexts ? "P" : "Pre"
                            driver: root.channel.preDriver
                            latchingColor: Qt.rgba(0.8, 0.8, 0, 1)
                            autoTextColorEnable: true
                            fontPixelSize: strip.normalFont
                            userPermissionEnabled: strip.prePostAllowed
                            onUserPermissionBlocked: root.permissionBlocked(strip.prePostBlockedText)
                        }
                    }
                }
            }

            Loader {
                id: panRow
                readonly property bool present: (strip.type === Channel.INPUT || strip.type === Channel.FX_RETURN || strip.type === Channel.GROUP)
                                                 && root.state === "extended" && strip.panDriver !== null
                x: strip.inset
                y: onPreRow.y + onPreRow.height + (present ? strip.rowGap : 0)
                width: strip.innerWidth
                height: present ? Math.round(50 * root.heightScalingFactor) : 0
                visible: present
                opacity: root.ghosted ? 0.5 : 1
                enabled: !root.ghosted
                active: present
                sourceComponent: PanControl {
                    objectName: "panControl"
                    driver: strip.panDriver
                    fontPixelSize: strip.smallFont
                    panString: !root.channel.isStereo ? "Pan" : root.traySize > 12 ? "Bal" : "Balance"
                    onPanPressed: root.startPanTimer()
                    onPanChanged: root.startPanTimer()
                }
            }


            Loader {
                id: paflRow
                x: strip.inset
                width: strip.innerWidth
                height: strip.hasPaflRow ? strip.rowHeight : 0
                y: root.height - strip.inset - height
                visible: strip.rowsShown && strip.hasPaflRow
                opacity: root.ghosted ? 0.5 : 1
                enabled: !root.ghosted
                active: strip.hasPaflRow
                sourceComponent: PaflButton {
                    channel: root.channel
                    radius: cornerRadius
                    fontPixelSize: strip.normalFont
                }
            }


            // The fader over its meter, and beside it the compressor ("C") and gate ("G")
            // reduction meters.
            Item {
                id: faderColumn
                objectName: "faderColumn"
                x: strip.inset
                y: panRow.y + panRow.height + strip.rowGap
                width: strip.innerWidth
                height: Math.max(0, paflRow.y - strip.rowGap - y)
                visible: strip.rowsShown && strip.hasFader
                opacity: root.ghosted ? 0.5 : 1
                enabled: !root.ghosted

                readonly property real grColumns: (strip.hasCompRow ? 1 : 0) + (strip.hasGateRow ? 1 : 0)
                readonly property real labelHeight: strip.smallFont + 2

                Loader {
                    id: faderLoader
                    width: parent.width - faderColumn.grColumns * (strip.grWidth + 2)
                    height: parent.height
                    active: strip.hasFader
                    sourceComponent: FaderMeter {
                        objectName: "faderMeter"
                        faderDriver: root.faderDriver
                        meterDriver: root.lowVisualMode || !strip.isAudio ? null : root.channel.meterDriver
                        meterMinDb: -40
                        meterMaxDb: 18
                        meterVisible: strip.isAudio
                        useMidiScale: strip.type === Channel.MIDI
                        // Pixels a finger must move before the fader follows: 2 on Windows, one
                        // device pixel elsewhere.
                        faderYThreshold: Qt.platform.os === "windows" ? 2 : Screen.devicePixelRatio
                        narrowScale: root.narrowScale
                        selected: strip.stripSelected
                        disableSwipes: root.disableSwipesOnFaderMeter && root.settingValue("lockBankScrolling", false) !== true
                        meterWidth: Math.max(8, Math.round(20 * root.widthScalingFactor))
                        knobWidth: Math.min(width * 0.6, Math.max(24, 70 * root.widthScalingFactor))
                        knobHeight: Math.max(20, Math.round(70 * root.heightScalingFactor))
                        knobStripeHeight: Math.max(2, Math.round(4 * root.heightScalingFactor))
                        cornerRadius: Math.round(6 * root.widthScalingFactor)
                        fontPixelSize: strip.smallFont
                        scaleVisible: !root.veryThinFader
                        onSingleClick: root.selectStrip()
                        onFaderMoved: root.startDbTimer()
                        onDoubleClicked: root.actionDoubleClicked()
                        onActionRightClicked: root.actionRightClicked()
                    }
                }

                Row {
                    anchors.right: parent.right
                    spacing: 2
                    height: parent.height
                    Loader {
                        active: strip.hasCompRow
                        visible: active
                        width: strip.grWidth
                        height: parent.height
                        sourceComponent: Item {
                            GRMeter {
                                objectName: "compGRMeter"
                                width: parent.width
                                height: parent.height - faderColumn.labelHeight
                                driver: root.lowVisualMode ? null : root.channel.compGRMeterDriver
                                color: root.channel.compInDriver && root.channel.compInDriver.value ? "red" : "grey"
                            }
                            Text {
                                anchors.bottom: parent.bottom
                                width: parent.width
                                text: "C"
                                color: "white"
                                horizontalAlignment: Text.AlignHCenter
                                font.pixelSize: strip.smallFont
                            }
                        }
                    }
                    Loader {
                        active: strip.hasGateRow
                        visible: active
                        width: strip.grWidth
                        height: parent.height
                        sourceComponent: Item {
                            GRMeter {
                                objectName: "gateGRMeter"
                                width: parent.width
                                height: parent.height - faderColumn.labelHeight
                                driver: root.lowVisualMode ? null : root.channel.gateGRMeterDriver
                                color: root.channel.gateInDriver && root.channel.gateInDriver.value ? "red" : "grey"
                            }
                            Text {
                                anchors.bottom: parent.bottom
                                width: parent.width
                                text: "G"
                                color: "white"
                                horizontalAlignment: Text.AlignHCenter
                                font.pixelSize: strip.smallFont
                            }
                        }
                    }
                }
            }
        }
    }
}
