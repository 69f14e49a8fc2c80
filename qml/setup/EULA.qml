import QtQuick
import GuiSettingsSingleton 1.0
import ConnectionInterfaceSingleton 1.0
import PersistentLocalSettingsSingleton 1.0

// The end-user agreement, over the whole window, on platforms that ask for it at start.
// "Accept" becomes possible once the text has been read to its end and stores the
// acceptance; "Decline" quits the program.
Rectangle {
    id: root
    objectName: "eulaPage"

    // The setting that records the acceptance; null while the settings do not exist.
    property var acceptedSetting: PersistentLocalSettings ? (PersistentLocalSettings.eulaAccepted ?? null) : null
    property string versionText: ConnectionInterface.versionString ?? ""
    // Declining quits the program; tests turn this off.
    property bool quitOnDecline: true
    property bool acceptEnabled: false
    // End-of-text notifications seen; the first comes from the initial layout.
    property int endReachedCount: 0
    readonly property alias textFlick: flick
    readonly property alias acceptButton: acceptButton
    readonly property alias declineButton: declineButton

    property string agreementText: "<h2>TZ-Stagio End-User Licence Agreement</h2>"
        + "<p>Please read this agreement carefully before using TZ-Stagio (the \"Software\"). "
        + "By selecting \"Accept\" you agree to be bound by its terms. If you do not agree, select "
        + "\"Decline\" and do not use the Software.</p>"
        + "<h3>1. Licence</h3><p>Orvane grants you a non-exclusive, non-transferable licence to install and "
        + "use the Software on devices that you own or control, for the purpose of operating and editing the "
        + "state of TZ-series mixing consoles.</p>"
        + "<h3>2. Restrictions</h3><p>You may not rent, lease, lend, sell, redistribute or sublicense the "
        + "Software. You may not copy, decompile, reverse engineer, disassemble, attempt to derive the source "
        + "code of, modify, or create derivative works of the Software, except as and only to the extent that "
        + "any of these restrictions is prohibited by applicable law.</p>"
        + "<h3>3. Ownership</h3><p>The Software is licensed, not sold. Orvane and its licensors keep all "
        + "right, title and interest in the Software, including all intellectual property rights.</p>"
        + "<h3>4. Updates</h3><p>Orvane may provide updates of the Software. Updates are governed by this "
        + "agreement unless they come with an agreement of their own.</p>"
        + "<h3>5. Your data</h3><p>Shows, scenes and libraries that you create remain yours. The Software "
        + "stores them only in the folders that you choose and in the application data folder of your "
        + "user account.</p>"
        + "<h3>6. No warranty</h3><p>The Software is provided \"as is\", without warranty of any kind, express "
        + "or implied, including the warranties of merchantability, fitness for a particular purpose and "
        + "non-infringement. You use it at your own risk, in particular during live performances.</p>"
        + "<h3>7. Limitation of liability</h3><p>To the extent permitted by law, in no event shall Orvane or "
        + "its licensors be liable for any incidental, special, indirect or consequential damages, including "
        + "loss of data, loss of profits or interruption of a performance, arising out of the use of or "
        + "inability to use the Software.</p>"
        + "<h3>8. Termination</h3><p>This licence ends automatically if you fail to comply with its terms. "
        + "On termination you must stop using the Software and delete every copy of it.</p>"
        + "<h3>9. General</h3><p>This agreement is the entire agreement between you and Orvane about the "
        + "Software. If any part of it is held unenforceable, the rest remains in force.</p>"
        + "<p>&nbsp;</p><p>Scroll to the end of this text to enable \"Accept\".</p>"

    readonly property real designHeight: height / 1344
    readonly property int largeFont: Math.max(1, GuiSettings.fontSettings.largePixelSize)

    signal declined()

    function accept() {
        if (!acceptEnabled)
            return
        if (acceptedSetting)
            acceptedSetting.value = true
        else
            console.warn("EULA: no settings to store the acceptance in")
    }

    function decline() {
        declined()
        if (quitOnDecline)
            Qt.quit()
    }

    function endReached() {
        endReachedCount++
        if (endReachedCount > 1)
            acceptEnabled = true
    }

    // A text that fits without scrolling is read as soon as it is laid out: there is no
    // end to scroll to.
    function checkFits() {
        if (flick.height > 0 && flick.contentHeight > 0 && flick.contentHeight <= flick.height)
            acceptEnabled = true
    }

    gradient: Gradient {
        GradientStop { position: 0.0; color: Qt.rgba(17 / 255, 136 / 255, 140 / 255, 1) }
        GradientStop { position: 1.0; color: Qt.rgba(2 / 255, 47 / 255, 60 / 255, 1) }
    }

    // Every press, wheel turn and hover stays here, away from what lies below.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        hoverEnabled: true
        onWheel: (wheel) => { wheel.accepted = true }
    }

    SafeArea {
        id: safeArea

        VectorImage {
            id: logo
            objectName: "eulaLogo"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 0.02 * safeArea.height
            width: 0.24 * safeArea.height
            // The logo's own proportions, 480 x 200.
            height: width * 200 / 480
            imageWidth: width
            imageHeight: height
            useIdealSize: false
            source: "qrc:/Logo"
            fillMode: Image.PreserveAspectFit
        }

        Text {
            id: title
            objectName: "eulaTitle"
            anchors.top: logo.bottom
            anchors.topMargin: root.designHeight * 10
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Licence Agreement"
            color: "white"
            font.family: GuiSettings.fontSettings.normalFamily
            font.pixelSize: root.largeFont
        }

        Rectangle {
            id: textBox
            objectName: "eulaTextBox"
            anchors.top: title.bottom
            anchors.topMargin: root.designHeight * 10
            anchors.bottom: buttons.top
            anchors.bottomMargin: root.designHeight * 20
            anchors.horizontalCenter: parent.horizontalCenter
            width: 0.95 * safeArea.width
            color: "white"
            radius: 20 * root.designHeight
            border.color: "black"
            border.width: 5 * root.designHeight
            clip: true

            Flickable {
                id: flick
                objectName: "eulaFlick"
                anchors.fill: parent
                anchors.margins: textBox.border.width + textBox.radius / 2
                contentWidth: width
                contentHeight: agreement.height
                boundsBehavior: Flickable.StopAtBounds
                maximumFlickVelocity: 5000
                clip: true
                onAtYEndChanged: if (atYEnd) root.endReached()
                onContentHeightChanged: root.checkFits()
                onHeightChanged: root.checkFits()

                Text {
                    id: agreement
                    objectName: "eulaText"
                    width: flick.width - indicator.width * 3
                    text: root.agreementText
                    textFormat: Text.RichText
                    wrapMode: Text.Wrap
                    color: "black"
                    font.family: GuiSettings.fontSettings.normalFamily
                    font.pixelSize: Math.max(1, 38 * GuiSettings.widthScalingFactor)
                }
            }

            // Where the visible part lies in the whole text.
            Rectangle {
                id: indicator
                objectName: "eulaScrollIndicator"
                x: flick.x + flick.width - width
                y: flick.y + flick.visibleArea.yPosition * flick.height
                width: Math.max(2, 6 * root.designHeight)
                height: Math.min(1, flick.visibleArea.heightRatio) * flick.height
                radius: width / 2
                color: "#B0B0B0"
            }
        }

        Item {
            id: buttons
            objectName: "eulaButtons"
            y: 0.85 * safeArea.height
            anchors.horizontalCenter: parent.horizontalCenter
            width: 450 * root.designHeight
            height: 100 * root.designHeight

            StandardButton {
                id: acceptButton
                objectName: "eulaAccept"
                anchors.left: parent.left
                width: 200 * root.designHeight
                height: parent.height
                radius: 10 * root.designHeight
                text: "Accept"
                enabled: root.acceptEnabled
                opacity: enabled ? 1 : 0.5
                fontFamily: GuiSettings.fontSettings.normalFamily
                fontPixelSize: root.largeFont
                onPressedSignal: root.accept()
            }

            StandardButton {
                id: declineButton
                objectName: "eulaDecline"
                anchors.right: parent.right
                width: 200 * root.designHeight
                height: parent.height
                radius: 10 * root.designHeight
                text: "Decline"
                fontFamily: GuiSettings.fontSettings.normalFamily
                fontPixelSize: root.largeFont
                onPressedSignal: root.decline()
            }
        }

        Text {
            objectName: "eulaVersion"
            anchors.top: buttons.bottom
            anchors.topMargin: root.designHeight * 20
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.versionText
            color: "white"
            font.family: GuiSettings.fontSettings.normalFamily
            font.pixelSize: root.largeFont
        }
    }
}
