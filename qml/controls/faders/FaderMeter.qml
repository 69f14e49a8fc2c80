import QtQuick
import OvQml 1.0
import GuiSettingsSingleton 1.0
import PersistentLocalSettingsSingleton 1.0

// A complete fader drawn over its level meter: the knob travels from
// minFaderYPosition (floatValue 1.0) to maxFaderYPosition (0.0), a dB scale at its left
// and a scale on the meter itself. The meter follows its driver while the fader is
// visible and metering is on, reads the bottom of its range while metering is off, and
// keeps its last level while merely hidden.
Item {
    id: root

    property var faderDriver: defaultFaderDriver
    property var meterDriver: defaultMeterDriver

    property real meterMinDb: meterColumn.meterMinDb
    property real meterMaxDb: meterColumn.meterMaxDb
    property int meterValue: meterMinDb * 256
    property real meterWidth: 20
    property real faderYThreshold: 10
    property real faderXYThresholdRatio: 1.0
    property string fontFamily: GuiSettings.fontSettings ? GuiSettings.fontSettings.normalFamily : ""
    property int fontPixelSize: GuiSettings.fontSettings ? GuiSettings.fontSettings.smallPixelSize : 10
    property real cornerRadius: 4
    property real knobWidth: Math.max(meterWidth * 2.5, width * 0.55)
    property real knobHeight: 60
    property real knobStripeHeight: 3
    property color knobColor: "white"
    property alias faderActiveFlag: gesture.faderActiveFlag
    property real minFaderYPosition: 0
    property real maxFaderYPosition: height - knobHeight
    property bool narrowScale: false
    property bool selected: false
    property bool useMidiScale: false
    property bool meterVisible: true
    property bool scaleVisible: true
    property alias disableSwipes: gesture.disableSwipes
    property alias pressAndHoldInterval: gesture.pressAndHoldInterval
    property alias faderInteractionFallOff: gesture.faderInteractionFallOff
    property bool trackRounded: true
    property bool showFaderSlot: !meterVisible
    readonly property alias scalingFactor: gesture.scalingFactor
    readonly property alias knob: knobItem

    signal doubleClicked()
    signal pressWithNoDoubleClick()
    signal singleClick()
    signal deactivate()
    signal faderMoved()
    signal actionRightClicked()

    readonly property QtObject faderSource: faderDriver ? faderDriver : defaultFaderDriver
    readonly property QtObject meterSource: meterDriver ? meterDriver : defaultMeterDriver
    // The one read of the driver's value: the layout works from it.
    readonly property real faderValue: faderSource ? faderSource.floatValue : 0
    readonly property real travel: maxFaderYPosition - minFaderYPosition

    FaderDefaultDriver { id: defaultFaderDriver }
    MeterDefaultDriver { id: defaultMeterDriver }

    Binding {
        target: root
        property: "meterValue"
        when: root.visible && GuiSettings.metersEnabled
        value: root.meterSource ? root.meterSource.gain : root.meterMinDb * 256
        restoreMode: Binding.RestoreNone
    }
    Binding {
        target: root
        property: "meterValue"
        when: !GuiSettings.metersEnabled
        value: root.meterMinDb * 256
        restoreMode: Binding.RestoreNone
    }

    // Fader scale at the left of the knob: a tick and a label per level.
    FaderScaleItem {
        objectName: "faderScale"
        anchors.fill: parent
        visible: root.scaleVisible
        driver: root.faderSource
        useMidiScale: root.useMidiScale
        knobX: knobItem.x
        knobWidth: root.knobWidth
        knobHeight: root.knobHeight
        minFaderYPosition: root.minFaderYPosition
        maxFaderYPosition: root.maxFaderYPosition
        fontFamily: root.fontFamily
        fontPixelSize: root.fontPixelSize
    }

    MeterBackground {
        id: meterColumn
        objectName: "meterColumn"
        visible: root.meterVisible
        width: root.meterWidth
        height: root.height
        anchors.horizontalCenter: parent.horizontalCenter
        radius: width / 2

        FaderMeterClipItem {
            id: meterClip
            objectName: "faderMeterClip"
            anchors.fill: parent
            radius: parent.radius
            color: Qt.rgba(0, 0, 0, 0.7)
            knobHeight: root.knobHeight
            knobStripeHeight: root.knobStripeHeight
            knobYPos: knobItem.y
            knobStripeYPos: (root.knobHeight - root.knobStripeHeight) / 2
            knobColor: root.knobColor
            minDb: Math.round(root.meterMinDb * 256)
            maxDb: Math.round(root.meterMaxDb * 256)
            currentDb: root.meterValue
        }

        // Levels on the meter, strictly inside its range.
        MeterScaleLabelsItem {
            objectName: "meterScale"
            anchors.fill: parent
            visible: root.scaleVisible
            meterMinDb: root.meterMinDb
            meterMaxDb: root.meterMaxDb
            fontFamily: root.fontFamily
            fontPixelSize: root.fontPixelSize
        }

        Rectangle {
            objectName: "activeMeterCover"
            anchors.fill: parent
            radius: parent.radius
            visible: root.faderActiveFlag
            color: Qt.rgba(1, 1, 0, 0.3)
        }
    }

    Rectangle {
        objectName: "faderSlot"
        visible: root.showFaderSlot
        width: root.meterWidth
        height: root.height
        anchors.horizontalCenter: parent.horizontalCenter
        radius: root.trackRounded ? width / 2 : 0
        border.color: "black"
        border.width: 1
        gradient: Gradient {
            GradientStop { position: 0.0; color: Qt.rgba(10 / 255, 10 / 255, 10 / 255, 1) }
            GradientStop { position: 1.0; color: Qt.rgba(30 / 255, 30 / 255, 30 / 255, 1) }
        }
    }

    Rectangle {
        objectName: "knobGlow"
        visible: root.faderActiveFlag
        anchors.centerIn: knobItem
        width: knobItem.width + 8
        height: knobItem.height + 8
        radius: root.cornerRadius + 4
        color: Qt.rgba(1, 1, 0, 0.4 * Math.max(root.scalingFactor, 0.5))
    }

    Rectangle {
        id: knobItem
        objectName: "knob"
        width: root.knobWidth
        height: root.knobHeight
        x: (root.width - width) / 2
        y: Math.round(root.travel * (1 - root.faderValue))
        radius: root.cornerRadius
        border.width: 1
        border.color: root.knobColor
        gradient: Gradient {
            GradientStop { position: 0.0; color: Qt.rgba(1, 1, 1, 0.25) }
            GradientStop { position: 1.0; color: Qt.rgba(1, 1, 1, 0.01) }
        }

        Rectangle {
            objectName: "knobStripe"
            width: parent.width
            height: root.knobStripeHeight
            y: (parent.height - height) / 2
            color: root.knobColor
        }
    }

    FaderGesture {
        id: gesture
        anchors.fill: parent
        enabled: root.enabled
        driver: root.faderDriver ? root.faderDriver : defaultFaderDriver
        knob: knobItem
        faderYThreshold: root.faderYThreshold
        faderXYThresholdRatio: root.faderXYThresholdRatio
        minFaderYPosition: root.minFaderYPosition
        maxFaderYPosition: root.maxFaderYPosition
        onDoubleClicked: root.doubleClicked()
        onPressWithNoDoubleClick: root.pressWithNoDoubleClick()
        onSingleClick: root.singleClick()
        onDeactivate: root.deactivate()
        onFaderMoved: root.faderMoved()
        onRightClicked: {
            const menu = PersistentLocalSettings ? PersistentLocalSettings.doubleClickMenu : null
            if (!(menu && menu.value === true))
                root.actionRightClicked()
        }
    }

    // The page may end an interaction by emitting deactivate().
    Connections {
        target: root
        function onDeactivate() {
            gesture.endInteraction()
        }
    }
}
