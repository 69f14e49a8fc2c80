import QtQuick
import GuiSettingsSingleton 1.0

// A full page with a centred message and an "Ok" button under it, laid out on the
// design size 2048 x 1416.
Item {
    id: page

    property string text
    readonly property real heightFactor: height / 1416
    readonly property real widthFactor: width / 2048

    signal okSignal()

    implicitWidth: 2048
    implicitHeight: 1416

    Keys.onBackPressed: (event) => { event.accepted = true }

    // The message and the button are made when the page first shows.
    MadeWhenShown {
        sourceComponent: Item {
            Text {
                id: message
                objectName: "failureText"
                text: page.text
                anchors.centerIn: parent
                horizontalAlignment: Text.AlignHCenter
                color: "white"
                font.family: GuiSettings.fontSettings.normalFamily
                font.pixelSize: GuiSettings.fontSettings.largePixelSize
            }

            StandardButton {
                id: okButton
                objectName: "okButton"
                anchors.top: message.bottom
                anchors.topMargin: Math.round(10 * page.heightFactor)
                anchors.horizontalCenter: parent.horizontalCenter
                height: Math.round(70 * page.heightFactor)
                width: Math.round(200 * page.widthFactor)
                radius: 10 * page.widthFactor
                text: "Ok"
                fontFamily: GuiSettings.fontSettings.normalFamily
                fontPixelSize: GuiSettings.fontSettings.normalPixelSize
                onPressedSignal: page.okSignal()
            }
        }
    }
}
