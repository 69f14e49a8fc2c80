import QtQuick
import GuiSettingsSingleton 1.0

// Stands in a page slot for a page this version does not have yet: the page's name,
// centred, so the slot never shows an empty panel.
Item {
    id: placeholder
    property string pageName: ""

    Text {
        anchors.centerIn: parent
        width: parent.width * 0.8
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: placeholder.pageName + "<br><font size=\"2\">Not available in this version</font>"
        textFormat: Text.StyledText
        color: "white"
        opacity: 0.6
        font.family: GuiSettings.fontSettings.normalFamily
        font.pixelSize: Math.max(10, Math.round(Math.min(placeholder.height / 24, placeholder.width / 16)))
    }
}
