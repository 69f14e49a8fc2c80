import QtQuick
import GuiSettingsSingleton 1.0

// Two regions, A above B (side by side when landscape); A is selected while the driver
// value is 0, B while it is 1 (the other way round with inverse). A tap writes nothing:
// it emits toggle() with the value that would select the other region.
Item {
    id: root

    property var driver: defaultDriver
    property bool inverse: false
    property bool landscape: false
    property string toggleAText: "Factory"
    property string toggleBText: "User"
    property url imageA: ""
    property url imageB: ""
    property bool offsetIcon: false
    property color selectedColour: theme.common.buttonFillColor
    property color selectedBorderColour: theme.common.latchBorderColor
    property bool borderColourFollowsSelection: false
    property bool flatBackground: false
    property real borderWidth: 1
    property int fontPixelSize: GuiSettings.fontSettings.normalPixelSize
    property string fontFamily: GuiSettings.fontSettings.normalFamily

    readonly property var rawValue: driver ? driver.value : 0
    readonly property var driverValue: inverse ? 1 - Number(rawValue) : rawValue
    readonly property bool aSelected: !driverValue
    readonly property bool pressed: mouseArea.pressed

    signal toggle(var toggleState)

    implicitWidth: GuiSettings.buttonWidth
    implicitHeight: 2 * GuiSettings.buttonHeight

    DefaultDriver {
        id: defaultDriver
        value: 0
    }

    component Region: Item {
        id: region
        property bool selected: false
        property bool first: true
        property string label: ""
        property url icon: ""
        readonly property real outer: theme.common.dualToggleRadius

        z: selected ? 1 : 0

        RectangleEx {
            id: base
            anchors.fill: parent
            color: region.selected ? root.selectedColour : "transparent"
            radius: QmlTypeRadius {
                tl: region.first ? region.outer : 0
                tr: region.first ? (root.landscape ? 0 : region.outer) : (root.landscape ? region.outer : 0)
                bl: region.first ? (root.landscape ? region.outer : 0) : (root.landscape ? 0 : region.outer)
                br: region.first ? 0 : region.outer
            }
            border: QmlTypeBorder {
                color: !root.borderColourFollowsSelection ? "white"
                     : region.selected ? root.selectedBorderColour : "gray"
                width: region.selected ? 1.2 * root.borderWidth : root.borderWidth
            }
        }

        RectangleEx {
            objectName: "shade"
            anchors.fill: parent
            visible: !root.flatBackground
            color: "transparent"
            radius: base.radius
            gradient: region.selected ? selectedShade : unselectedShade
        }

        VectorImage {
            objectName: "icon"
            visible: region.icon != ""
            source: region.icon
            imageWidth: 64
            imageHeight: 64
            useIdealSize: false
            fillMode: Image.PreserveAspectFit
            width: root.offsetIcon ? Math.min(region.width, region.height) : region.width
            height: root.offsetIcon ? width : region.height
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
        }

        Text {
            objectName: "label"
            anchors.fill: parent
            text: region.label
            color: region.selected ? "#222222" : "white"
            font.family: root.fontFamily
            font.pixelSize: root.fontPixelSize
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
    }

    Gradient {
        id: selectedShade
        GradientStop { position: 0.0; color: Qt.rgba(1, 1, 1, 0.95) }
        GradientStop { position: 1.0; color: Qt.rgba(1, 1, 1, 0.91) }
    }

    Gradient {
        id: unselectedShade
        GradientStop { position: 0.0; color: Qt.rgba(1, 1, 1, 0.25) }
        GradientStop { position: 1.0; color: Qt.rgba(1, 1, 1, 0.01) }
    }

    // The regions overlap by the rectangles' safe margin, the selected one on top.
    Region {
        id: regionA
        objectName: "regionA"
        first: true
        selected: root.aSelected
        label: root.toggleAText
        icon: root.imageA
        x: 0
        y: 0
        width: root.landscape ? root.width / 2 + 1 : root.width
        height: root.landscape ? root.height : root.height / 2 + 1
    }

    Region {
        id: regionB
        objectName: "regionB"
        first: false
        selected: !root.aSelected
        label: root.toggleBText
        icon: root.imageB
        x: root.landscape ? root.width / 2 - 1 : 0
        y: root.landscape ? 0 : root.height / 2 - 1
        width: root.landscape ? root.width / 2 + 1 : root.width
        height: root.landscape ? root.height : root.height / 2 + 1
    }

    MouseArea {
        id: mouseArea
        anchors.fill: parent
        z: 2
        onReleased: (mouse) => {
            if (!containsMouse)
                return
            const value = root.rawValue
            root.toggle(root.inverse ? 1 - Number(value) : !value)
        }
    }
}
