import QtQuick
import GuiSettingsSingleton 1.0

// A loaded item with a white label on one side of it ("top", "bottom", "left" or
// "right"), textGap apart. The label hugs the item: above it bottom-aligned, below it
// top-aligned, to its left right-aligned and to its right left-aligned.
Item {
    id: root

    property alias sourceComponent: loader.sourceComponent
    readonly property alias item: loader.item
    property alias text: label.text
    property int fontPixelSize: GuiSettings.fontSettings.largePixelSize
    property string textPlacement: "top"
    property real textGap: fontPixelSize / 3
    property bool centerContentsVertically: false
    readonly property bool vertical: textPlacement === "top" || textPlacement === "bottom"
    readonly property real contentHeight: vertical ? loader.height + textGap + label.height
                                                   : Math.max(loader.height, label.height)
    readonly property real contentWidth: vertical ? Math.max(loader.width, label.width)
                                                  : loader.width + textGap + label.width

    implicitWidth: contentWidth
    implicitHeight: contentHeight

    // Where the pair starts down the item: centred when asked, else at the top.
    readonly property real pairTop: vertical && centerContentsVertically ? (height - contentHeight) / 2 : 0

    Text {
        id: label
        objectName: "label"
        color: "white"
        font.family: GuiSettings.fontSettings.normalFamily
        font.pixelSize: root.fontPixelSize
        horizontalAlignment: root.textPlacement === "left" ? Text.AlignRight
                           : root.textPlacement === "right" ? Text.AlignLeft : Text.AlignHCenter
        verticalAlignment: root.textPlacement === "top" ? Text.AlignBottom
                         : root.textPlacement === "bottom" ? Text.AlignTop : Text.AlignVCenter
        x: root.textPlacement === "left" ? 0
         : root.textPlacement === "right" ? loader.width + root.textGap
         : (root.width - width) / 2
        y: root.textPlacement === "top" ? root.pairTop
         : root.textPlacement === "bottom" ? root.pairTop + loader.height + root.textGap
         : (Math.max(loader.height, height) - height) / 2
    }

    Loader {
        id: loader
        objectName: "loader"
        x: root.textPlacement === "left" ? label.width + root.textGap
         : root.textPlacement === "right" ? 0
         : (root.width - width) / 2
        y: root.textPlacement === "top" ? root.pairTop + label.height + root.textGap
         : root.textPlacement === "bottom" ? root.pairTop
         : (Math.max(height, label.height) - height) / 2
        onLoaded: {
            width = item.width
            height = item.height
        }
    }
}
