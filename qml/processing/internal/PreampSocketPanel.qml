import QtQuick
import OvQml 1.0
import ConnectionInterfaceSingleton 1.0
import GuiSettingsSingleton 1.0
import "Gains.js" as Gains

// "Socket Preamp": the preamp of the socket feeding the channel (48V, pad, gain), or
// the sample-rate-converter bypass of a digital socket, the preamp meters and the
// channel's trim and polarity. The socket's controls dim while the socket has no
// preamp.
TitledPanel {
    id: root

    property var holder: null
    property var channel: null
    property real heightScalingFactor: 1
    property real widthScalingFactor: 1

    readonly property var controls: holder ? holder.preampControls : null
    readonly property var units: ConnectionInterface.unitsHelper
    readonly property bool showBypass: !!controls && controls.showSrcBypass
    readonly property bool socketHasPreamp: !!controls && controls.showPreampControls
    readonly property bool padOn: !!controls && !!controls.padDriver && !!controls.padDriver.value
    readonly property bool stereo: !!channel && !!channel.isStereo
    readonly property real gap: Math.round(8 * widthScalingFactor)
    readonly property real rowHeight: Math.round((height - titleHeight - 4 * gap) / 3)
    readonly property int preampPermission: channel && channel.isInputGroupChannel
                                            ? QtUserPermissionManager.USER_PERMISSION_INPUT_GRP_PREAMP
                                            : QtUserPermissionManager.USER_PERMISSION_MIX_PREAMP

    function text(value, unit, decimals) {
        return units && typeof units.getStringForValue === "function" ? units.getStringForValue(value, unit, decimals) : ""
    }

    title: "Socket Preamp"
    titleHeight: Math.round(40 * heightScalingFactor)
    radius: Math.round(10 * widthScalingFactor)

    // The socket's own controls, left of the meters.
    Item {
        id: socketArea
        objectName: "socketArea"
        x: root.gap
        y: root.titleHeight + root.gap
        width: root.width * 0.7 - 1.5 * root.gap
        height: 2 * root.rowHeight + root.gap

        LatchingButton {
            objectName: "srcBypassButton"
            visible: root.showBypass
            anchors.fill: parent
            driver: root.controls ? root.controls.digitalSrcBypassDriver : null
            text: "AES SRC Bypass"
            fontFamily: GuiSettings.fontSettings.normalFamily
            fontPixelSize: GuiSettings.fontSettings.smallPixelSize
            radius: root.radius
            border.color: "blue"
            latchOnGradient: null
            latchingColor: Qt.rgba(0, 0.1, 1, 0.8)
        }

        Item {
            anchors.fill: parent
            visible: !root.showBypass

            LatchingHoldButton {
                id: phantom
                objectName: "phantomButton"
                width: (parent.width - root.gap) / 2
                height: root.rowHeight
                holdTime: 1000
                driver: root.controls ? root.controls.phantomPwrDriver : null
                text: "48V\n(Hold)"
                litColor: "red"
                litOpacity: 0.8
                fontFamily: GuiSettings.fontSettings.normalFamily
                fontPixelSize: GuiSettings.fontSettings.smallPixelSize
                radius: root.radius
                enabled: root.socketHasPreamp
                opacity: enabled ? 1 : 0.2
            }

            LatchingButton {
                objectName: "padButton"
                x: phantom.width + root.gap
                width: phantom.width
                height: root.rowHeight
                driver: root.controls ? root.controls.padDriver : null
                text: "Pad"
                fontFamily: GuiSettings.fontSettings.normalFamily
                fontPixelSize: GuiSettings.fontSettings.smallPixelSize
                radius: root.radius
                latchOnGradient: null
                latchingColor: "green"
                enabled: root.socketHasPreamp
                opacity: enabled ? 1 : 0.2
            }

            RangeControl {
                objectName: "gainControl"
                y: root.rowHeight + root.gap
                width: parent.width
                height: root.rowHeight
                radius: root.radius
                driver: root.controls ? root.controls.gainDriver : null
                valueMin: Gains.gainToUWORD(Gains.ZERO_DB)
                valueMax: Gains.gainToUWORD(Gains.PLUS_60_DB)
                heightScalingFactor: root.heightScalingFactor
                fontFamily: GuiSettings.fontSettings.normalFamily
                fontPixelSize: GuiSettings.fontSettings.smallPixelSize
                enabled: root.socketHasPreamp
                hideValue: !enabled
                opacity: enabled ? 1 : 0.2
                text: "Gain\n" + (driver ? root.text(driver.value, root.padOn ? UnitsHelper.PADDED_GAIN_OFFSET_DB_TZ_ROUNDING
                                                                              : UnitsHelper.GAIN_OFFSET_DB, 0) : "")
            }
        }

        PermissionCover { permission: root.preampPermission }
    }

    // The preamp meters with their scale, right of the socket's controls.
    Item {
        id: meterArea
        objectName: "meterArea"
        x: root.width * 0.7 + root.gap / 2
        y: socketArea.y
        width: root.width * 0.3 - 1.5 * root.gap
        height: root.height - y - root.gap
        // Each bar takes an equal share of what the scale leaves, up to a readable width.
        readonly property real barWidth: Math.min(Math.round(30 * root.widthScalingFactor),
                                                  (width - scale.width - 1.5 * root.gap) / 2)

        MeterScale {
            id: scale
            objectName: "preampMeterScale"
            x: Math.max(0, (meterArea.width - width - root.gap - 2 * meterArea.barWidth) / 2)
            height: parent.height
            meterMinDb: -40
            meterMaxDb: 18
        }

        Row {
            anchors.left: scale.right
            anchors.leftMargin: root.gap / 2
            height: parent.height
            spacing: root.gap / 2

            Meter {
                objectName: "preampLMeter"
                width: meterArea.barWidth
                height: parent.height
                meterMinDb: -40
                meterMaxDb: 18
                driver: root.holder ? root.holder.preampLMeterDriver : null
            }
            Meter {
                objectName: "preampRMeter"
                visible: root.stereo
                width: meterArea.barWidth
                height: parent.height
                meterMinDb: -40
                meterMaxDb: 18
                driver: root.holder ? root.holder.preampRMeterDriver : null
            }
        }
    }

    // Trim and polarity, under the socket's controls.
    Item {
        objectName: "trimArea"
        x: root.gap
        y: socketArea.y + socketArea.height + root.gap
        width: socketArea.width
        height: root.rowHeight

        RangeControl {
            id: trim
            objectName: "trimControl"
            width: (parent.width - root.gap) * 0.6
            height: parent.height
            radius: root.radius
            driver: root.holder ? root.holder.trimDriver : null
            valueMin: Gains.gainToUWORD(Gains.MINUS_24_DB)
            valueMax: Gains.gainToUWORD(Gains.PLUS_24_DB)
            heightScalingFactor: root.heightScalingFactor
            fontFamily: GuiSettings.fontSettings.normalFamily
            fontPixelSize: GuiSettings.fontSettings.smallPixelSize
            text: "Trim\n" + (driver ? root.text(driver.value, UnitsHelper.GAIN_OFFSET_DB, 1) : "")
        }

        LatchingButton {
            objectName: "polarityButton"
            x: trim.width + root.gap
            width: parent.width - x
            height: parent.height
            driver: root.holder ? root.holder.polDriver : null
            text: "Polarity"
            fontFamily: GuiSettings.fontSettings.normalFamily
            fontPixelSize: Math.max(8, GuiSettings.fontSettings.smallPixelSize)
            radius: root.radius
            latchOnGradient: null
            latchingColor: "yellow"
            autoTextColorEnable: true
        }

        PermissionCover { permission: root.preampPermission }
    }
}
