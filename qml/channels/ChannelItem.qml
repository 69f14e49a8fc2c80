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
    // Pixels a finger must move before the fader follows: 2 on Windows, one device
    // pixel elsewhere.
    property real faderYThreshold: Qt.platform.os === "windows" ? 2 : Screen.devicePixelRatio

    readonly property bool faderHeld: faderMeter ? faderMeter.faderActiveFlag : false

    signal actionDoubleClicked()
    signal actionRightClicked()

    function settingValue(name, fallback) {
        const setting = PersistentLocalSettings ? PersistentLocalSettings[name] : null
        return setting && setting.value !== undefined ? setting.value : fallback
    }

    readonly property int type: channel ? channel.uiChannelType : Channel.UNUSED
    readonly property bool lowVisualMode: !visible || ConnectionInterface.guiResizing
    readonly property bool noChannelSelected: type === Channel.UNUSED
    readonly property bool isSpacer: type === Channel.SPACER
    readonly property bool isPlaceholder: noChannelSelected
    readonly property bool selectable: type !== Channel.MUTEGROUP_ARRAY && type !== Channel.SOFTROTARY && !isPlaceholder
    readonly property bool thinFader: traySize > 8
    readonly property bool veryThinFader: traySize > 12
    readonly property bool isAudio: channel !== null && channel.isAudioChannel
    readonly property bool isValid: channel !== null && channel.isValid
    readonly property bool hasFader: channel !== null && channel.hasFader
    readonly property bool monitorFader: useMonitorParam && type === Channel.MAIN_LR
    readonly property var faderDriver: monitorFader ? channel.monitorFaderDriver : hasFader ? channel.faderDriver : null
    readonly property string faderValueString: monitorFader ? channel.monitorFaderValueString
                                               : hasFader && channel.faderValueString !== undefined ? channel.faderValueString : ""
    readonly property var panDriver: isAudio && channel.panDriver ? channel.panDriver : null
    readonly property bool ghosted: type === Channel.FX_RETURN && channel.stripIsVisible === false
    readonly property bool stripSelected: channel !== null && channel.selected && !isPlaceholder
    readonly property bool threeLineType: type === Channel.SOFTKEY || type === Channel.MUTEGROUP
                                          || type === Channel.SOFTKEY_ARRAY || type === Channel.MUTEGROUP_ARRAY

    // The selected mix, whose send this strip's fader addresses when it is not the main LR.
    readonly property var selectedMix: ConnectionInterface.channelManager && ConnectionInterface.channelManager.selected
                                       ? ConnectionInterface.channelManager.selected.mix : null
    readonly property bool hasOnPreRow: isValid && (type === Channel.INPUT || type === Channel.FX_RETURN || type === Channel.GROUP)
    readonly property bool hasSendDriver: isAudio && (!!channel.assignDriver || !!channel.preDriver)
    readonly property bool sendOverlay: hasOnPreRow && hasSendDriver && selectedMix !== null
                                        && selectedMix.uiChannelType !== Channel.MAIN_LR
                                        && selectedMix.uiChannelType !== Channel.GROUP

    readonly property bool showsValueTimers: state !== "minimal" && !veryThinFader
    readonly property int smallFont: GuiSettings.fontSettings ? GuiSettings.fontSettings.smallPixelSize : 9
    readonly property int normalFont: GuiSettings.fontSettings ? GuiSettings.fontSettings.normalPixelSize : 12
    readonly property real rowHeight: Math.round(70 * heightScalingFactor)

    objectName: channel ? channel.channelTypeName + channel.channelNumber : "channelItem"
    enabled: isValid
    opacity: isValid ? 1 : 0
    state: "normal"
    states: [ State { name: "normal" }, State { name: "extended" }, State { name: "minimal" } ]

    function startDbTimer() {
        if (!hasFader || !showsValueTimers)
            return
        panTimer.stop()
        dbTimer.restart()
    }

    function startPanTimer() {
        if (!showsValueTimers)
            return
        dbTimer.stop()
        panTimer.restart()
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
        switch (type) {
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
            title: (type === Channel.DCA ? "Assignments " : "Processing ") + name,
            channelIndex: channel.channelIndex,
            copyPasteReset: { cprType: cpr, canCopy: true, canPaste: true, canReset: true }
        }
    }

    function openOptionsMenu() {
        if (!stripPermission.hasPermission) {
            permissionBlocked(stripPermission.noPermissionText)
            return
        }
        const descriptor = optionsDescriptor()
        if (!descriptor)
            return
        if (typeof mainPage !== "undefined" && mainPage && typeof mainPage.showItemOptionsDialog === "function")
            mainPage.showItemOptionsDialog(descriptor)
    }

    onActionRightClicked: {
        if (!onRoutingPage)
            openOptionsMenu()
    }
    onActionDoubleClicked: {
        if (!onRoutingPage && settingValue("doubleClickMenu", false) === true)
            openOptionsMenu()
    }
    onChannelChanged: dbTimer.stop()

    Timer { id: dbTimer; objectName: "dbTimer"; interval: 2000 }
    Timer { id: panTimer; objectName: "panTimer"; interval: 2000 }

    // The permissions of the strip's type, which gate its options menu.
    UserPermissionItem {
        id: stripPermission
        readonly property var permissions: {
            switch (root.type) {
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

    // On and pre of every strip need the routing permission.
    UserPermissionItem {
        id: prePostPermission
        function validatePermission() {
            return !manager || manager.isAllowedForCurrentUser([QtUserPermissionManager.USER_PERMISSION_ROUTING_ASSIGN_PREPOST])
        }
        function validateNoText() {
            const texts = manager ? manager.permissionStrings : null
            const p = QtUserPermissionManager.USER_PERMISSION_ROUTING_ASSIGN_PREPOST
            return texts && p < texts.length ? texts[p] : ""
        }
    }
    readonly property bool prePostAllowed: userPermissionPrePost && prePostPermission.hasPermission
    readonly property string prePostBlockedText: userPermissionPrePostText !== "" ? userPermissionPrePostText
                                                                               : prePostPermission.noPermissionText

    readonly property real inset: Math.max(2, Math.round(4 * widthScalingFactor))
    readonly property real innerWidth: width - 2 * inset
    readonly property bool rowsShown: state !== "minimal" && !isSpacer
    readonly property bool hasMuteRow: type !== Channel.SOFTKEY && type !== Channel.SOFTROTARY && type !== Channel.SOFTKEY_ARRAY
                                       && type !== Channel.MUTEGROUP_ARRAY && type !== Channel.SPACER && !isPlaceholder
    readonly property real rowGap: Math.max(2, Math.round(verticalGap / 2))
    readonly property bool hasPaflRow: isAudio || type === Channel.DCA || type === Channel.MIDI
    readonly property bool hasCompRow: showGRMeters && channel !== null && channel.hasComp && isAudio
    readonly property bool hasGateRow: showGRMeters && channel !== null && channel.hasGate && isAudio
    readonly property real grWidth: Math.max(6, Math.round(14 * widthScalingFactor))

    // What the strip shows.
    Loader {
        id: body
        anchors.fill: parent
        active: root.controlsMade
        sourceComponent: Item {
            readonly property alias faderMeter: faderLoader.item
            readonly property alias nameArea: nameArea

            // Background and the strip's own touch: a release selects, two presses within
            // 300 ms are a double tap, the right button opens the options menu.
            Rectangle {
                id: background
                objectName: "stripBackground"
                anchors.fill: parent
                visible: !root.isSpacer
                gradient: root.stripSelected ? theme.selectedButtonGradient : theme.unselectedButtonGradient
                color: "transparent"
                border.color: root.stripSelected ? Qt.rgba(0, 1, 0, 1) : root.selectable ? "white" : "black"
                border.width: root.stripSelected ? 5 * root.widthScalingFactor : 1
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
                visible: root.sendOverlay && root.state !== "minimal"
                x: root.inset
                width: root.innerWidth
                y: root.state === "extended" ? onPreRow.y : faderColumn.y
                height: paflRow.y - y
                color: root.selectedMix ? root.selectedMix.darkerChannelColor : "transparent"
            }

            Rectangle {
                id: nameArea
                objectName: "nameArea"
                visible: !root.isSpacer
                x: root.inset
                y: root.inset
                width: root.innerWidth
                height: root.state === "minimal" ? root.height - 2 * root.inset
                      : Math.round((root.state === "extended" ? 120 : 70) * root.heightScalingFactor)
                opacity: root.ghosted ? 0.5 : 1
                color: root.channel ? root.channel.darkerChannelColor : "black"
                border.color: root.state === "minimal" && root.stripSelected ? Qt.rgba(0, 1, 0, 1)
                            : root.useMonitorParam ? "#FF1010" : root.channel ? root.channel.channelColor : "black"
                border.width: root.state === "minimal" && root.stripSelected ? 5 * root.widthScalingFactor : 2

                readonly property string nameOrDesignator: {
                    if (!root.channel)
                        return ""
                    if (root.channel.channelName !== "")
                        return root.channel.channelName
                    const twoLine = (!root.isMixPanelFader && root.thinFader) || (root.isMixPanelFader && !root.threeLineType)
                    return twoLine ? root.channel.designatorTwoLine : root.channel.designator
                }

                Text {
                    id: nameText
                    objectName: "nameText"
                    anchors.fill: parent
                    anchors.margins: 2
                    text: dbTimer.running && root.hasFader ? root.faderValueString
                        : panTimer.running && root.panDriver ? root.channel.panValueString
                        : nameArea.nameOrDesignator
                    color: "white"
                    wrapMode: Text.WordWrap
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    font.pixelSize: !root.isMixPanelFader && (root.veryThinFader || (root.thinFader && root.threeLineType))
                                    ? root.smallFont : root.normalFont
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
                    font.pixelSize: root.smallFont
                }
            }


            Item {
                id: muteRow
                x: root.inset
                y: nameArea.y + nameArea.height + root.rowGap
                width: root.innerWidth
                height: root.hasMuteRow ? root.rowHeight : 0
                visible: root.rowsShown && root.hasMuteRow
                opacity: root.ghosted ? 0.5 : 1
                enabled: !root.ghosted

                Loader {
                    anchors.fill: parent
                    active: root.hasMuteRow
                    sourceComponent: MuteButton {
                        channel: root.channel
                        radius: cornerRadius
                        fontPixelSize: root.normalFont
                    }
                }
            }

            // Soft key or rotary contents, and the array strips' keys over the whole strip.
            Loader {
                objectName: "softControlRow"
                x: root.inset
                y: muteRow.y
                width: root.innerWidth
                height: root.type === Channel.SOFTROTARY ? root.rowHeight * 3 : root.rowHeight * 2
                active: root.rowsShown && (root.type === Channel.SOFTKEY || root.type === Channel.SOFTROTARY)
                opacity: ConnectionInterface.connectionManager && ConnectionInterface.connectionManager.offlineMode ? 0.3 : 1
                enabled: !(ConnectionInterface.connectionManager && ConnectionInterface.connectionManager.offlineMode)
                sourceComponent: root.type === Channel.SOFTROTARY ? softRotary : softKey
                Component { id: softKey; SoftKeyButton { channel: root.channel } }
                Component { id: softRotary; SoftRotaryItem { channel: root.channel } }
            }

            Loader {
                objectName: "arrayRow"
                anchors.fill: parent
                anchors.margins: root.inset
                active: root.rowsShown && (root.type === Channel.MUTEGROUP_ARRAY || root.type === Channel.SOFTKEY_ARRAY)
                sourceComponent: root.type === Channel.SOFTKEY_ARRAY ? softKeyArray : muteArray
                Component { id: muteArray; ButtonArray { channel: root.channel; fontPixelSize: root.smallFont } }
                Component { id: softKeyArray; SoftkeyButtonArray { channel: root.channel } }
            }

            Item {
                id: midiSelectRow
                readonly property bool present: root.type === Channel.MIDI && root.isValid && root.state === "extended"
                x: root.inset
                y: muteRow.y + muteRow.height + (present ? root.rowGap : 0)
                width: root.innerWidth
                height: present ? root.rowHeight : 0
                visible: present

                Loader {
                    anchors.fill: parent
                    active: midiSelectRow.present
                    sourceComponent: LatchingButton {
                        objectName: "midiSelectButton"
                        text: "Sel"
                        driver: root.channel ? root.channel.selDriver : null
                        enableExternalControl: true
                        externalValue: root.channel && root.channel.selLedDriver ? !!root.channel.selLedDriver.value : false
                        fontPixelSize: root.normalFont
                    }
                }
            }

            Item {
                id: onPreRow
                readonly property bool present: root.hasOnPreRow && root.state === "extended"
                x: root.inset
                y: midiSelectRow.y + midiSelectRow.height + (present ? root.rowGap : 0)
                width: root.innerWidth
                height: present ? root.rowHeight : 0
                visible: present
                opacity: root.ghosted ? 0.5 : 1
                enabled: !root.ghosted
                readonly property real buttonWidth: (width - root.rowGap) / 2
                readonly property bool shortTexts: 1.5 * root.normalFont > buttonWidth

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
                            fontPixelSize: root.normalFont
                            userPermissionEnabled: root.prePostAllowed
                            onUserPermissionBlocked: root.permissionBlocked(root.prePostBlockedText)
                        }
                    }
                }
                Loader {
                    x: onPreRow.buttonWidth + root.rowGap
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
                            fontPixelSize: root.normalFont
                            userPermissionEnabled: root.prePostAllowed
                            onUserPermissionBlocked: root.permissionBlocked(root.prePostBlockedText)
                        }
                    }
                }
            }

            Item {
                id: panRow
                readonly property bool present: (root.type === Channel.INPUT || root.type === Channel.FX_RETURN || root.type === Channel.GROUP)
                                                 && root.state === "extended" && root.panDriver !== null
                x: root.inset
                y: onPreRow.y + onPreRow.height + (present ? root.rowGap : 0)
                width: root.innerWidth
                height: present ? Math.round(50 * root.heightScalingFactor) : 0
                visible: present
                opacity: root.ghosted ? 0.5 : 1
                enabled: !root.ghosted

                Loader {
                    anchors.fill: parent
                    active: panRow.present
                    sourceComponent: PanControl {
                        objectName: "panControl"
                        driver: root.panDriver
                        fontPixelSize: root.smallFont
                        panString: !root.channel.isStereo ? "Pan" : root.traySize > 12 ? "Bal" : "Balance"
                        onPanPressed: root.startPanTimer()
                        onPanChanged: root.startPanTimer()
                    }
                }
            }


            Item {
                id: paflRow
                x: root.inset
                width: root.innerWidth
                height: root.hasPaflRow ? root.rowHeight : 0
                y: root.height - root.inset - height
                visible: root.rowsShown && root.hasPaflRow
                opacity: root.ghosted ? 0.5 : 1
                enabled: !root.ghosted

                Loader {
                    anchors.fill: parent
                    active: root.hasPaflRow
                    sourceComponent: PaflButton {
                        channel: root.channel
                        radius: cornerRadius
                        fontPixelSize: root.normalFont
                    }
                }
            }


            // The fader over its meter, and beside it the compressor ("C") and gate ("G")
            // reduction meters.
            Item {
                id: faderColumn
                objectName: "faderColumn"
                x: root.inset
                y: panRow.y + panRow.height + root.rowGap
                width: root.innerWidth
                height: Math.max(0, paflRow.y - root.rowGap - y)
                visible: root.rowsShown && root.hasFader
                opacity: root.ghosted ? 0.5 : 1
                enabled: !root.ghosted

                readonly property real grColumns: (root.hasCompRow ? 1 : 0) + (root.hasGateRow ? 1 : 0)
                readonly property real labelHeight: root.smallFont + 2

                Loader {
                    id: faderLoader
                    width: parent.width - faderColumn.grColumns * (root.grWidth + 2)
                    height: parent.height
                    active: root.hasFader
                    sourceComponent: FaderMeter {
                        objectName: "faderMeter"
                        faderDriver: root.faderDriver
                        meterDriver: root.lowVisualMode || !root.isAudio ? null : root.channel.meterDriver
                        meterMinDb: -40
                        meterMaxDb: 18
                        meterVisible: root.isAudio
                        useMidiScale: root.type === Channel.MIDI
                        faderYThreshold: root.faderYThreshold
                        narrowScale: root.narrowScale
                        selected: root.stripSelected
                        disableSwipes: root.disableSwipesOnFaderMeter && root.settingValue("lockBankScrolling", false) !== true
                        meterWidth: Math.max(8, Math.round(20 * root.widthScalingFactor))
                        knobWidth: Math.min(width * 0.6, Math.max(24, 70 * root.widthScalingFactor))
                        knobHeight: Math.max(20, Math.round(70 * root.heightScalingFactor))
                        knobStripeHeight: Math.max(2, Math.round(4 * root.heightScalingFactor))
                        cornerRadius: Math.round(6 * root.widthScalingFactor)
                        fontPixelSize: root.smallFont
                        scaleVisible: !root.veryThinFader
                        onSingleClick: root.selectStrip()
                        onFaderMoved: root.startDbTimer()
                        onDoubleClicked: root.actionDoubleClicked()
                        onActionRightClicked: root.actionRightClicked()
                    }
                }

                Column {
                    anchors.right: parent.right
                    height: parent.height
                    Row {
                        spacing: 2
                        height: parent.height
                        Loader {
                            active: root.hasCompRow
                            visible: active
                            width: root.grWidth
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
                                    font.pixelSize: root.smallFont
                                }
                            }
                        }
                        Loader {
                            active: root.hasGateRow
                            visible: active
                            width: root.grWidth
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
                                    font.pixelSize: root.smallFont
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
