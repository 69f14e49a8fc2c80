import QtQuick
import GuiSettingsSingleton 1.0

// A field that shows the current choice of a list and asks for the list: any release
// of a press that started on it emits dropDown(). Its title stands above it.
Rectangle {
    id: combo

    property string titleText: ""
    property string currentItemText: ""
    property font innerFont: Qt.font({ family: GuiSettings.fontSettings.normalFamily,
                                       pixelSize: GuiSettings.fontSettings.largePixelSize })
    property color innerTextColor: "transparent"
    property bool dropDownGlyphVisible: true

    signal dropDown()

    readonly property var common: typeof theme !== "undefined" && theme && theme.common ? theme.common : null

    color: "transparent"
    radius: typeof cornerRadius === "number" ? cornerRadius : 0
    border.width: common ? common.buttonBorderWidth : 1
    border.color: enabled ? (common ? common.buttonBorderColor : "#AAAAAA")
                          : (common ? common.buttonDisabledBorderColor : "grey")

    Text {
        objectName: "title"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.top
        anchors.bottomMargin: GuiSettings.fixedGap
        text: combo.titleText
        color: combo.common && combo.common.buttonTitleTextColor !== undefined ? combo.common.buttonTitleTextColor : "#eeeeee"
        font.family: GuiSettings.fontSettings.normalFamily
        font.pixelSize: GuiSettings.fontSettings.largePixelSize
    }

    Text {
        objectName: "currentItem"
        anchors.centerIn: parent
        width: Math.max(0, combo.width - combo.height / 2 - 4 * GuiSettings.horizontalGap)
        text: combo.currentItemText
        font: combo.innerFont
        color: combo.innerTextColor.a > 0 ? combo.innerTextColor : combo.border.color
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }

    Image {
        objectName: "glyph"
        visible: combo.dropDownGlyphVisible
        anchors.right: parent.right
        anchors.rightMargin: GuiSettings.horizontalGap
        anchors.verticalCenter: parent.verticalCenter
        width: 0.75 * combo.height
        height: width
        sourceSize: Qt.size(128, 128)
        source: combo.enabled ? "qrc:/DownArrow" : "qrc:/DownArrowOff"
        opacity: combo.enabled ? 1 : 0.5
        smooth: true
    }

    MouseArea {
        anchors.fill: parent
        onReleased: combo.dropDown()
    }
}
