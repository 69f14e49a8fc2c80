import QtQuick
import GuiSettingsSingleton 1.0

// The foot of the sync page: the file being moved above the progress bar, the status
// line below it, and the link that opens the list of files that did not arrive.
Item {
    id: footer

    property string fileText: ""
    property string statusText: ""
    property real progress: 0
    property bool progressShown: false
    property color barFill: "white"
    property color barBorder: "white"
    property bool linkShown: false
    property bool detailsShown: false
    property real buttonHeight: GuiSettings.buttonHeight

    readonly property alias bar: bar
    readonly property alias link: link

    Text {
        id: fileLine
        objectName: "syncCurrentFile"
        anchors.bottom: link.top
        anchors.horizontalCenter: parent.horizontalCenter
        width: bar.width
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideMiddle
        color: "white"
        font.family: GuiSettings.fontSettings.normalFamily
        font.pixelSize: Math.max(1, GuiSettings.fontSettings.normalPixelSize)
        text: footer.fileText
    }

    Text {
        id: link
        objectName: "syncDetailsLink"
        anchors.bottom: bar.top
        anchors.bottomMargin: 4
        anchors.right: bar.right
        visible: footer.linkShown
        color: "white"
        font.family: GuiSettings.fontSettings.normalFamily
        font.pixelSize: Math.max(1, GuiSettings.fontSettings.smallPixelSize)
        font.underline: true
        text: footer.detailsShown ? "Hide details" : "Show details"

        MouseArea {
            anchors.fill: parent
            anchors.margins: -8
            onClicked: footer.detailsShown = !footer.detailsShown
        }
    }

    ProgressBar {
        id: bar
        objectName: "syncProgressBar"
        anchors.centerIn: parent
        width: 0.85 * parent.width
        height: footer.buttonHeight / 2
        progress: footer.progressShown ? footer.progress : 0
        fillColor: footer.barFill
        border.color: footer.barBorder
        border.width: 2
    }

    Text {
        objectName: "syncStatus"
        anchors.top: bar.bottom
        anchors.topMargin: 4
        anchors.horizontalCenter: parent.horizontalCenter
        width: bar.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        color: "white"
        font.family: GuiSettings.fontSettings.normalFamily
        font.pixelSize: Math.max(1, GuiSettings.fontSettings.normalPixelSize)
        text: footer.statusText
    }
}
