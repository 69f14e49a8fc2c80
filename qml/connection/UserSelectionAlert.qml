import QtQuick
import GuiSettingsSingleton 1.0

// One alert of the user selection pages: filling the page, over everything on it,
// hidden again when closed.
AlertDialog {
    property int alertSmallPixelSize: GuiSettings.fontSettings.largeHeightCentricPixelSize
    property int alertNormalPixelSize: GuiSettings.fontSettings.largeHeightCentricPixelSize

    z: 10
    font.family: GuiSettings.fontSettings.normalFamily
    smallFontPixelSize: alertSmallPixelSize
    normalFontPixelSize: alertNormalPixelSize
    boxHeightFraction: 0.35
    onClosed: state = "hidden"
}
