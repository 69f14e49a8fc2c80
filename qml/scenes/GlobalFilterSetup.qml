import QtQuick
import OvQml 1.0
import ConnectionInterfaceSingleton 1.0
import GuiSettingsSingleton 1.0

// The grid of filter items: which parts of the console state a scene recall may
// change. The global filter applies to every recall; in scene-filter mode the same grid
// edits the filter of one scene. Every button is a driver of `drivers`.
Item {
    id: setup

    property real heightScalingFactor: 1.0
    property real widthScalingFactor: 1.0
    property real cornerRadius: 10
    property real horizontalGap: 10
    property real verticalGap: 10
    property real buttonWidth: 130 * widthScalingFactor
    property real buttonHeight: 100 * heightScalingFactor
    property real titleBarHeight: 64 * heightScalingFactor
    property var drivers: ConnectionInterface.sceneFilterManager ? ConnectionInterface.sceneFilterManager.globalFilterDrivers
                                                                 : null
    property bool sceneFilterMode: false
    property alias filterTypeMenu: tabBar

    signal tabSelected(int tabIndex)

    // The drivers each tab shows, for its dot.
    readonly property var tabDriverNames: [
        ["ipPatchDriver", "ipPreampsDriver", "ipNamesColoursDriver", "ipProcInsertDriver", "ipProcEQDriver",
         "ipProcDynamicsDriver", "ipProcOtherDriver", "ipFadersDriver", "ipPanDriver", "ipMutesDriver", "ipAmmDriver",
         "fxPatchDriver", "fxNamesColoursDriver", "fxParamDriver", "fxFadersDriver", "fxPanDriver", "fxMutesDriver",
         "fxSendsDriver"],
        mixDriverNames("grp", true, "grpSendsDriver").concat(mixDriverNames("aux", false, "auxSendsDriver"),
            mixDriverNames("main", false, ""), mixDriverNames("mtx", false, "mtxSendsDriver")),
        ["dcaNamesColoursDriver", "mutegrpNamesColoursDriver", "dcaFaderDriver", "dcaMuteDriver", "mutegrpMuteDriver",
         "dcaAssignDriver", "mutegrpAssignDriver", "tielinePreampsDriver", "opSocketsLocalDriver",
         "opSocketsTrunxDriver", "opSocketsUsbDriver", "opSocketsVkDriver", "opSocketsIoportDriver", "softKeysDriver",
         "layerConfigDriver", "softEncodersDriver", "gangingDriver", "footswitchDriver", "tzControlDriver",
         "inputStereoDriver", "mixStereoDriver"]
    ]

    readonly property var markedTabs: tabDriverNames.map(names => names.some(name => {
        const driver = setup.drivers ? setup.drivers[name] : null
        return !!(driver && driver.value)
    }))

    readonly property int requiredPermission: sceneFilterMode ? QtUserPermissionManager.USER_PERMISSION_SCENE_MODIFY
                                                              : QtUserPermissionManager.USER_PERMISSION_SCENE_GLOBAL_FILTER

    function mixDriverNames(prefix, withPan, sendName) {
        const names = [prefix + "PatchDriver", prefix + "PreampsDriver", prefix + "NamesColoursDriver",
                       prefix + "ProcInsertDriver", prefix + "ProcEQDriver", prefix + "ProcDynamicsDriver",
                       prefix + "ProcOtherDriver", prefix + "FadersDriver"]
        if (withPan)
            names.push(prefix + "PanDriver")
        names.push(prefix + "MutesDriver")
        if (sendName !== "")
            names.push(sendName)
        return names
    }

    function entry(label, name) {
        return { label: label, driver: drivers && name !== "" ? drivers[name] : null }
    }

    // Group, Aux, Main and Matrix share one layout; the pan cell stays empty where a mix
    // has no pan, and the last cell holds its sends.
    function mixEntries(prefix, withPan, sendLabel, sendName) {
        return [entry("Patch", prefix + "PatchDriver"), entry("Ext In Preamp", prefix + "PreampsDriver"),
                entry("Name/Colour", prefix + "NamesColoursDriver"), entry("Insert", prefix + "ProcInsertDriver"),
                entry("EQ", prefix + "ProcEQDriver"), entry("Dynamics", prefix + "ProcDynamicsDriver"),
                entry("Other", prefix + "ProcOtherDriver"), entry("Fader", prefix + "FadersDriver"),
                withPan ? entry("Pan/Balance", prefix + "PanDriver") : entry("", ""),
                entry("Mute", prefix + "MutesDriver"), entry(sendLabel, sendName)]
    }

    PermissionGate {
        id: permission
        requiredPermission: setup.requiredPermission
    }

    Connections {
        target: ConnectionInterface.connectionManager
        function onCleanupSignal() { tabBar.selectedIndex = 0 }
    }

    FilterTabBar {
        id: tabBar
        objectName: "filterTypeMenu"
        width: parent.width
        height: 70 * setup.heightScalingFactor
        radius: setup.cornerRadius
        widthScalingFactor: setup.widthScalingFactor
        tabs: ["Input / FX", "Mix", "Other"]
        showDots: true
        markedTabs: setup.markedTabs
        onTabReleased: (tabIndex) => setup.tabSelected(tabIndex)
    }

    Item {
        id: content
        objectName: "content"
        anchors.top: tabBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        readonly property real panelHeight: 0.9 * height

        // Input / FX
        Item {
            objectName: "inputFxTab"
            visible: tabBar.selectedIndex === 0
            width: 0.75 * parent.width
            height: content.panelHeight
            anchors.centerIn: parent

            GlobalFilterDriverPanel {
                objectName: "Inputs"
                title: "Inputs"
                width: parent.width / 3
                height: parent.height
                widthScalingFactor: setup.widthScalingFactor
                heightScalingFactor: setup.heightScalingFactor
                horizontalGap: setup.horizontalGap
                buttonWidth: setup.buttonWidth
                buttonHeight: setup.buttonHeight
                driverList: [setup.entry("Patch", "ipPatchDriver"), setup.entry("Preamp", "ipPreampsDriver"),
                             setup.entry("Name/Colour", "ipNamesColoursDriver"), setup.entry("Insert", "ipProcInsertDriver"),
                             setup.entry("EQ", "ipProcEQDriver"), setup.entry("Dynamics", "ipProcDynamicsDriver"),
                             setup.entry("Other", "ipProcOtherDriver"), setup.entry("Fader", "ipFadersDriver"),
                             setup.entry("Pan/Balance", "ipPanDriver"), setup.entry("Mute", "ipMutesDriver"),
                             setup.entry("AMM", "ipAmmDriver")]
            }

            GlobalFilterDriverPanel {
                objectName: "FX"
                title: "FX"
                anchors.right: parent.right
                width: parent.width / 3
                height: parent.height
                widthScalingFactor: setup.widthScalingFactor
                heightScalingFactor: setup.heightScalingFactor
                horizontalGap: setup.horizontalGap
                buttonWidth: setup.buttonWidth
                buttonHeight: setup.buttonHeight
                showProcessingPanel: false
                driverList: [setup.entry("Patch", "fxPatchDriver"), setup.entry("Name/Colour", "fxNamesColoursDriver"),
                             setup.entry("Parameters", "fxParamDriver"), setup.entry("Fader", "fxFadersDriver"),
                             setup.entry("Return Balance", "fxPanDriver"), setup.entry("Mute", "fxMutesDriver"),
                             setup.entry("Sends to Fx", "fxSendsDriver")]
                jsButtonMatrix: [{ xGrid: 0, yGrid: 0, wItem: 2 }, { xGrid: 0, yGrid: 1, wItem: 2 },
                                 { xGrid: 0, yGrid: 2.33, wItem: 2 }, { xGrid: 0, yGrid: 4, wItem: 1 },
                                 { xGrid: 1, yGrid: 4, wItem: 1 }, { xGrid: 0, yGrid: 5, wItem: 1 },
                                 { xGrid: 1, yGrid: 5, wItem: 1 }]
            }
        }

        // Mix
        Row {
            objectName: "mixTab"
            visible: tabBar.selectedIndex === 1
            anchors.centerIn: parent
            height: content.panelHeight
            spacing: 10 * setup.widthScalingFactor

            Repeater {
                model: [
                    { title: "Group", entries: setup.mixEntries("grp", true, "Assigns to Group", "grpSendsDriver") },
                    { title: "Aux", entries: setup.mixEntries("aux", false, "Sends to Aux", "auxSendsDriver") },
                    { title: "Main", entries: setup.mixEntries("main", false, "", "") },
                    { title: "Matrix", entries: setup.mixEntries("mtx", false, "Sends to Matrix", "mtxSendsDriver") }
                ]

                GlobalFilterDriverPanel {
                    objectName: modelData.title
                    title: modelData.title
                    width: content.width / 4 - 10 * setup.widthScalingFactor
                    height: content.panelHeight
                    widthScalingFactor: setup.widthScalingFactor
                    heightScalingFactor: setup.heightScalingFactor
                    horizontalGap: setup.horizontalGap
                    buttonWidth: setup.buttonWidth
                    buttonHeight: setup.buttonHeight
                    driverList: modelData.entries
                }
            }
        }

        // Other
        Row {
            objectName: "otherTab"
            visible: tabBar.selectedIndex === 2
            anchors.centerIn: parent
            height: content.panelHeight
            spacing: 10 * setup.widthScalingFactor

            readonly property real columnWidth: content.width / 4 - 10 * setup.widthScalingFactor

            GlobalFilterDriverPanel {
                objectName: "DCA / Mute Groups"
                title: "DCA / Mute Groups"
                width: parent.columnWidth
                height: parent.height
                widthScalingFactor: setup.widthScalingFactor
                heightScalingFactor: setup.heightScalingFactor
                horizontalGap: setup.horizontalGap
                buttonWidth: setup.buttonWidth
                buttonHeight: setup.buttonHeight
                rows: 4
                showProcessingPanel: false
                driverList: [setup.entry("DCA Name/Color", "dcaNamesColoursDriver"),
                             setup.entry("Mute Group Name", "mutegrpNamesColoursDriver"),
                             setup.entry("DCA Fader", "dcaFaderDriver"), setup.entry("DCA Mute", "dcaMuteDriver"),
                             setup.entry("Mute Group Mute", "mutegrpMuteDriver"),
                             setup.entry("DCA Assign", "dcaAssignDriver"),
                             setup.entry("Mute Group Assign", "mutegrpAssignDriver")]
                jsButtonMatrix: [{ xGrid: 0, yGrid: 0, wItem: 1 }, { xGrid: 1, yGrid: 0, wItem: 1 },
                                 { xGrid: 0, yGrid: 1, wItem: 1 }, { xGrid: 0, yGrid: 2, wItem: 1 },
                                 { xGrid: 1, yGrid: 2, wItem: 1 }, { xGrid: 0, yGrid: 3, wItem: 1 },
                                 { xGrid: 1, yGrid: 3, wItem: 1 }]
            }

            GlobalFilterDriverPanel {
                objectName: "Input Sockets"
                title: "Input Sockets"
                width: parent.columnWidth
                height: parent.height
                widthScalingFactor: setup.widthScalingFactor
                heightScalingFactor: setup.heightScalingFactor
                horizontalGap: setup.horizontalGap
                buttonWidth: setup.buttonWidth
                buttonHeight: setup.buttonHeight
                rows: 4
                showProcessingPanel: false
                driverList: [setup.entry("Tie Line Only Preamps", "tielinePreampsDriver")]
                jsButtonMatrix: [{ xGrid: 0, yGrid: 0, wItem: 2 }]
            }

            GlobalFilterDriverPanel {
                objectName: "Output Sockets"
                title: "Output Sockets"
                width: parent.columnWidth
                height: parent.height
                widthScalingFactor: setup.widthScalingFactor
                heightScalingFactor: setup.heightScalingFactor
                horizontalGap: setup.horizontalGap
                buttonWidth: setup.buttonWidth
                buttonHeight: setup.buttonHeight
                rows: 4
                showProcessingPanel: false
                driverList: [setup.entry("Local Patch", "opSocketsLocalDriver"),
                             setup.entry("Trunx Patch", "opSocketsTrunxDriver"),
                             setup.entry("USB Patch", "opSocketsUsbDriver"), setup.entry("VK Patch", "opSocketsVkDriver"),
                             setup.entry("I/O Port Patch", "opSocketsIoportDriver")]
                jsButtonMatrix: [{ xGrid: 0, yGrid: 0, wItem: 1 }, { xGrid: 0, yGrid: 1, wItem: 1 },
                                 { xGrid: 1, yGrid: 1, wItem: 1 }, { xGrid: 0, yGrid: 2, wItem: 1 },
                                 { xGrid: 1, yGrid: 2, wItem: 1 }]
            }

            Item {
                id: controlColumn
                width: parent.columnWidth
                height: parent.height

                GlobalFilterDriverPanel {
                    id: controlPanel
                    objectName: "Control"
                    title: "Control"
                    width: parent.width
                    height: 0.725 * parent.height
                    widthScalingFactor: setup.widthScalingFactor
                    heightScalingFactor: setup.heightScalingFactor
                    horizontalGap: setup.horizontalGap
                    buttonWidth: setup.buttonWidth
                    buttonHeight: setup.buttonHeight
                    // Its three rows fill its own height: rows as high as the other
                    // columns' would run on under "Mixer Config" below.
                    rows: 3
                    showProcessingPanel: false
                    driverList: [setup.entry("SoftKeys", "softKeysDriver"), setup.entry("Strip Assign", "layerConfigDriver"),
                                 setup.entry("Soft Rotaries", "softEncodersDriver"), setup.entry("Ganging", "gangingDriver"),
                                 setup.entry("Foot Switches", "footswitchDriver"), setup.entry("TZ Control", "tzControlDriver")]
                    jsButtonMatrix: [{ xGrid: 0, yGrid: 0, wItem: 1 }, { xGrid: 1, yGrid: 0, wItem: 1 },
                                     { xGrid: 0, yGrid: 1, wItem: 1 }, { xGrid: 1, yGrid: 1, wItem: 1 },
                                     { xGrid: 0, yGrid: 2, wItem: 1 }, { xGrid: 1, yGrid: 2, wItem: 1 }]
                }

                GlobalFilterDriverPanel {
                    objectName: "Mixer Config"
                    title: "Mixer Config"
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 0.275 * parent.height - setup.verticalGap
                    widthScalingFactor: setup.widthScalingFactor
                    heightScalingFactor: setup.heightScalingFactor
                    horizontalGap: setup.horizontalGap
                    buttonWidth: setup.buttonWidth
                    buttonHeight: setup.buttonHeight
                    rows: 1
                    showProcessingPanel: false
                    driverList: [setup.entry("Input<br>Stereo", "inputStereoDriver"),
                                 setup.entry("Mix<br>Stereo", "mixStereoDriver")]
                    jsButtonMatrix: [{ xGrid: 0, yGrid: 0, wItem: 1 }, { xGrid: 1, yGrid: 0, wItem: 1 }]
                }
            }
        }

        // Without the permission the page shows the grid but every press over it only
        // explains the refusal.
        MouseArea {
            objectName: "permissionBlocker"
            anchors.fill: parent
            visible: !permission.hasPermission
            enabled: !permission.hasPermission
            onReleased: {
                if (typeof mainPage !== "undefined" && mainPage)
                    mainPage.userPermissionBlocked(permission.noPermissionText)
            }
        }
    }
}
