import QtQuick
import GuiSettingsSingleton 1.0
import QtQuick.Window

// The fader over its meter, and beside it the compressor ("C") and gate ("G") reduction
// meters of the strips that have them. A tap on the fader selects the strip; a move
// shows the level in the name area.
Item {
    id: root

    // The strip (ChannelItem) and its body.
    property Item host: null
    property Item strip: null

    readonly property alias faderMeter: faderLoader.item
    readonly property bool hasCompRow: host.showGRMeters && host.channel !== null && host.channel.hasComp && strip.isAudio
    readonly property bool hasGateRow: host.showGRMeters && host.channel !== null && host.channel.hasGate && strip.isAudio
    readonly property real grWidth: Math.max(6, Math.round(14 * host.widthScalingFactor))
    readonly property real grColumns: (hasCompRow ? 1 : 0) + (hasGateRow ? 1 : 0)
    readonly property real labelHeight: strip.smallFont + 2

    objectName: "faderColumn"

    Loader {
        id: faderLoader
        width: parent.width - root.grColumns * (root.grWidth + 2)
        height: parent.height
        active: root.strip.hasFader
        sourceComponent: FaderMeter {
            objectName: "faderMeter"
            faderDriver: root.host.faderDriver
            meterDriver: root.host.lowVisualMode || !root.strip.isAudio ? null : root.host.channel.meterDriver
            meterMinDb: -40
            meterMaxDb: 18
            meterVisible: root.strip.isAudio
            useMidiScale: root.host.channel.usesMidiScale
            // Pixels a finger must move before the fader follows: 2 on Windows, one
            // device pixel elsewhere.
            faderYThreshold: Qt.platform.os === "windows" ? 2 : Screen.devicePixelRatio
            narrowScale: root.host.narrowScale
            selected: root.strip.stripSelected
            disableSwipes: root.host.disableSwipesOnFaderMeter && root.host.settingValue("lockBankScrolling", false) !== true
            meterWidth: Math.max(8, Math.round(20 * root.host.widthScalingFactor))
            knobWidth: Math.min(width * 0.6, Math.max(24, 70 * root.host.widthScalingFactor))
            knobHeight: Math.max(20, Math.round(70 * root.host.heightScalingFactor))
            knobStripeHeight: Math.max(2, Math.round(4 * root.host.heightScalingFactor))
            cornerRadius: Math.round(6 * root.host.widthScalingFactor)
            fontPixelSize: root.strip.smallFont
            scaleVisible: !root.host.veryThinFader
            onSingleClick: root.host.selectStrip()
            onFaderMoved: root.host.startDbTimer()
            onDoubleClicked: root.host.actionDoubleClicked()
            onActionRightClicked: root.host.actionRightClicked()
        }
    }

    // One reduction meter over its letter.
    component ReductionMeter: Item {
        property alias meterName: meter.objectName
        property alias letter: label.text
        property alias driver: meter.driver
        property alias color: meter.color
        GRMeter {
            id: meter
            width: parent.width
            height: parent.height - root.labelHeight
        }
        Text {
            id: label
            anchors.bottom: parent.bottom
            width: parent.width
            color: "white"
            horizontalAlignment: Text.AlignHCenter
            font.family: GuiSettings.fontSettings.normalFamily
            font.pixelSize: root.strip.smallFont
        }
    }

    Row {
        anchors.right: parent.right
        spacing: 2
        height: parent.height
        Loader {
            active: root.hasCompRow
            visible: active
            width: root.grWidth
            height: parent.height
            sourceComponent: ReductionMeter {
                meterName: "compGRMeter"
                letter: "C"
                driver: root.host.lowVisualMode ? null : root.host.channel.compGRMeterDriver
                color: root.host.channel.compInDriver && root.host.channel.compInDriver.value ? "red" : "grey"
            }
        }
        Loader {
            active: root.hasGateRow
            visible: active
            width: root.grWidth
            height: parent.height
            sourceComponent: ReductionMeter {
                meterName: "gateGRMeter"
                letter: "G"
                driver: root.host.lowVisualMode ? null : root.host.channel.gateGRMeterDriver
                color: root.host.channel.gateInDriver && root.host.channel.gateInDriver.value ? "red" : "grey"
            }
        }
    }
}
