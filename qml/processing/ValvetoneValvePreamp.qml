import QtQuick
import ConnectionInterfaceSingleton 1.0
import GuiSettingsSingleton 1.0

// The modelled valve stage behind an input's preamp, drawn as a small rack panel: the
// stage's LED and in switch, the valve type selector with its types, the FineAdj and
// Level dials, and the stage's meter. Binds the selected channel's preamp model holder.
Rectangle {
    id: root

    property real heightScalingFactor: 1
    property real widthScalingFactor: 1
    property real cornerRadius: 10
    property real horizontalGap: 10
    property real verticalGap: 10
    property real buttonHeight: 70
    property var holder: null
    property var channel: null

    readonly property real mainWidth: width * 7 / 8
    readonly property real topHeight: height * 0.3
    readonly property real middleHeight: height * 0.4
    readonly property real bottomHeight: height * 0.3
    readonly property color pageColour: "#52686D"

    visible: !!channel && channel.hasPreamp
    radius: cornerRadius
    border.color: "black"
    border.width: 1
    gradient: Gradient {
        GradientStop { position: 0.0; color: "#52686D" }
        GradientStop { position: 1.0; color: "#475657" }
    }

    // Top band: screw, logo, the stage's LED.
    Item {
        objectName: "valveTopBand"
        width: root.mainWidth
        height: root.topHeight

        Image {
            id: leftScrew
            x: root.horizontalGap
            anchors.verticalCenter: parent.verticalCenter
            height: parent.height * 0.3
            width: height
            source: "qrc:/VTV_Left_Screw_Sm"
            sourceSize: Qt.size(64, 64)
        }
        Image {
            anchors.left: leftScrew.right
            anchors.leftMargin: root.horizontalGap
            anchors.verticalCenter: parent.verticalCenter
            height: parent.height * 0.6
            width: parent.width * 0.5
            fillMode: Image.PreserveAspectFit
            horizontalAlignment: Image.AlignLeft
            source: "qrc:/ValvetoneLogo"
            sourceSize: Qt.size(256, 64)
        }
        ImageButton {
            objectName: "valveLed"
            anchors.right: parent.right
            anchors.rightMargin: root.horizontalGap
            anchors.verticalCenter: parent.verticalCenter
            height: parent.height * 0.5
            width: height
            driver: root.holder ? root.holder.valvetoneValveInDriver : null
            onImageUrl: "qrc:/VTV_LED_On"
            offImageUrl: "qrc:/VTV_LED_Off"
        }
    }

    // Middle band: the in switch and the valve type selector.
    Item {
        objectName: "valveMiddleBand"
        y: root.topHeight
        width: root.mainWidth
        height: root.middleHeight

        Column {
            id: toggleColumn
            x: root.horizontalGap
            width: parent.width * 0.2
            height: parent.height
            PanelLabel { width: parent.width; height: parent.height * 0.2; text: "OFF" }
            ImageToggleSwitch {
                objectName: "valveToggle"
                width: parent.width
                height: parent.height * 0.6
                driver: root.holder ? root.holder.valvetoneValveInDriver : null
                upIsOn: false
                imageOn: "qrc:/VTV_Toggle_On"
                imageOff: "qrc:/VTV_Toggle_Off"
            }
            PanelLabel { width: parent.width; height: parent.height * 0.2; text: "ON" }
        }

        TextMetrics {
            id: widestType
            text: "Pentode Triode"
            font.family: GuiSettings.fontSettings.normalFamily
            font.pixelSize: GuiSettings.fontSettings.verySmallPixelSize
        }

        Item {
            id: selector
            objectName: "valveTypeSelector"
            anchors.left: toggleColumn.right
            anchors.leftMargin: root.horizontalGap
            height: parent.height
            width: Math.min(knob.width / 2 * 1.2 + 2 + widestType.width + knob.width / 2,
                            parent.width - toggleColumn.width - 2 * root.horizontalGap)

            ImageRotarySwitch {
                id: knob
                objectName: "valveTypeKnob"
                height: parent.height * 0.7
                width: height
                anchors.verticalCenter: parent.verticalCenter
                rotationRange: 160
                startAngle: 100
                positionCount: root.holder ? root.holder.valvetoneTypeStringCount : 6
                enableYGesture: false
                driver: root.holder ? root.holder.valvetoneValveTypeDriver : null
                baseImageUrl: "qrc:/VTV_Rotary_pointer_Base"
                baseImageHighlightUrl: "qrc:/VTV_Rotary_Pointer_Selected"
                dialImageUrl: "qrc:/VTV_Rotary_Pointer"
            }
            ValveTypeScale {
                anchors.fill: parent
                knobRadius: knob.height / 2
                knobCentreX: knob.x + knob.width / 2
                knobCentreY: knob.y + knob.height / 2
                texts: root.holder ? root.holder.valvetoneTypeStrings : []
            }
        }
    }

    // Bottom band: FineAdj with the type's caption, and Level.
    Row {
        objectName: "valveBottomBand"
        y: root.topHeight + root.middleHeight
        width: root.mainWidth
        height: root.bottomHeight

        Repeater {
            model: [
                { name: "FineAdj", drive: true },
                { name: "Level", drive: false }
            ]
            Item {
                required property var modelData
                width: root.mainWidth / 2
                height: root.bottomHeight

                ImageRotaryControl {
                    id: dial
                    objectName: "valve" + parent.modelData.name
                    anchors.horizontalCenter: parent.horizontalCenter
                    height: parent.height * 0.55
                    width: height
                    driver: !root.holder ? null : parent.modelData.drive ? root.holder.valvetoneValveDriveDriver
                                                                           : root.holder.valvetoneValveTrimDriver
                    baseImageUrl: "qrc:/VTV_Rotary_Dial_Base"
                    baseImageHighlightUrl: "qrc:/VTV_Rotary_Dial_selected"
                    dialImageUrl: "qrc:/VTV_Rotary_Dial"
                }
                PanelLabel {
                    anchors.top: dial.bottom
                    width: parent.width
                    height: parent.height * 0.2
                    text: parent.modelData.name
                }
                Rectangle {
                    visible: parent.modelData.drive
                    anchors.bottom: parent.bottom
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: parent.width - 2 * root.horizontalGap
                    height: parent.height * 0.2
                    color: "#DDFFFFFF"
                    radius: height / 4
                    PanelLabel {
                        objectName: "fineAdjCaption"
                        anchors.fill: parent
                        text: root.holder ? root.holder.fineAdjString : ""
                        color: root.pageColour
                        elide: Text.ElideMiddle
                    }
                }
            }
        }
    }

    // The meter column: screw and the stage's meter.
    Item {
        objectName: "valveMeterColumn"
        x: root.mainWidth
        width: root.width - root.mainWidth
        height: root.height

        Image {
            id: rightScrew
            anchors.horizontalCenter: parent.horizontalCenter
            y: root.verticalGap
            width: parent.width * 0.4
            height: width
            source: "qrc:/VTV_Right_Screw_Sm"
            sourceSize: Qt.size(64, 64)
        }
        Meter {
            objectName: "valveMeter"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: rightScrew.bottom
            anchors.topMargin: root.verticalGap
            anchors.bottom: parent.bottom
            anchors.bottomMargin: root.verticalGap
            width: parent.width * 0.35
            meterMinDb: -40
            meterMaxDb: 18
            driver: root.holder ? root.holder.meterDriver : null
        }
    }
}
