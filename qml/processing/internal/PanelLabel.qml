import QtQuick
import GuiSettingsSingleton 1.0

// The caption of a control on the processing pages.
Text {
    color: "white"
    font.family: GuiSettings.fontSettings.normalFamily
    font.pixelSize: GuiSettings.fontSettings.smallPixelSize
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    elide: Text.ElideRight
}
