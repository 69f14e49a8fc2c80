import QtQuick
import GuiSettingsSingleton 1.0
import PersistentLocalSettingsSingleton 1.0
import ConnectionInterfaceSingleton 1.0
import MainActivitySingleton 1.0

// The console list with "Connect", the remembered login, help, version and the two
// links. The connection status decides what "Connect" does for each entry.
Item {
    id: page

    property real stateTransitionTime: 0
    readonly property alias unitIndex: unitList.currentIndex
    property string unitIPAddress: ""
    property real cornerRadius: 10 * GuiSettings.widthScalingFactor
    property int horizontalGap: Math.round(10 * GuiSettings.widthScalingFactor)
    property int verticalGap: Math.round(10 * GuiSettings.heightScalingFactor)
    property bool isModal: false
    property string modalText: ""
    property var connectionStatus: null
    property bool connectionHelpOpen: false
    // Set once the page is made.
    property bool complete: false

    readonly property var unitFinder: connectionStatus ? connectionStatus.unitFinderModel : null
    readonly property var unitMenu: unitFinder ? unitFinder.model : null
    readonly property var currentEntry: unitMenu && unitIndex >= 0 && unitIndex < unitList.count
        ? unitMenu.items.get(unitIndex) : null
    readonly property string selectedUnitName: currentEntry ? currentEntry.buttonText : ""
    readonly property string selectedIPAddress: !currentEntry ? ""
        : unitIndex === unitFinder.otherIndex ? PersistentLocalSettings.lastConnectedHost.value
        : currentEntry.subtext
    readonly property var remembered: ConnectionInterface.connectionManager.remembered
    readonly property bool showRememberedLogin: selectedIPAddress !== "" && selectedIPAddress === remembered.unitIP

    // The maker's privacy statement and how it is opened; a test replaces the opener.
    property string privacyUrl: "https://www.orvane.com/privacy-statement"
    property var urlOpener: function(url) { Qt.openUrlExternally(url) }

    Component.onCompleted: complete = true

    signal helpRequested()
    signal importPreviousSettingsRequested()

    readonly property real pageHeight: height

    function refresh() {
        ConnectionInterface.refreshUnitFinder()
    }

    function connect() {
        if (!connectionStatus || !unitFinder)
            return
        if (unitIndex === unitFinder.offlineModeIndex)
            connectionStatus.connectToDemoUnit()
        else if (unitIndex === unitFinder.otherIndex)
            otherConnectionPage.visible = true
        else
            connectionStatus.connectToUnit(unitIndex)
    }

    function attemptConnection() {
        connect()
        unitList.userClickedView = false
    }

    function otherConnectionClosed(ok, hostname) {
        otherConnectionPage.visible = false
        if (!ok)
            return
        // Only an address or a found console's name connects; an empty text is
        // no host at all.
        const host = hostname.trim()
        if (host === "")
            return
        unitIPAddress = host
        connectionStatus.connectToHostByIpAddress(host, true)
    }

    function openPrivacyStatement() {
        urlOpener(privacyUrl)
    }

    focus: visible
    onVisibleChanged: if (visible) forceActiveFocus()

    Keys.onPressed: (event) => {
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
            if (visible && connectButton.enabled && !otherConnectionPage.visible)
                attemptConnection()
            event.accepted = true
        } else if (event.key === Qt.Key_Up) {
            unitList.decrementIndex()
            event.accepted = true
        } else if (event.key === Qt.Key_Down) {
            unitList.incrementIndex()
            event.accepted = true
        }
    }

    VectorImage {
        id: logo
        objectName: "logo"
        visible: !page.isModal && !page.connectionHelpOpen
        source: "qrc:/Logo"
        width: 0.3 * page.pageHeight
        // The logo's own proportions, 480 x 200.
        height: width * 200 / 480
        imageWidth: width
        imageHeight: height
        useIdealSize: false
        fillMode: Image.PreserveAspectFit
        anchors.horizontalCenter: parent.horizontalCenter
        y: Math.max(0, (chooseUnit.y - height - notification.height) / 2)
    }

    Text {
        objectName: "modalText"
        visible: page.isModal && !page.connectionHelpOpen
        text: page.modalText
        color: "white"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: chooseUnit.top
        anchors.bottomMargin: 0.05 * page.pageHeight
        font.family: GuiSettings.fontSettings.normalFamily
        font.pixelSize: GuiSettings.fontSettings.veryLargePixelSize
    }

    Text {
        id: notification
        objectName: "notificationText"
        visible: !page.connectionHelpOpen
        anchors.top: logo.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        text: typeof MainActivity !== "undefined" && MainActivity ? MainActivity.notificationMessage : ""
        color: "white"
        font.family: GuiSettings.fontSettings.normalFamily
        font.pixelSize: GuiSettings.fontSettings.normalPixelSize
    }

    Text {
        objectName: "wifiText"
        readonly property string network: typeof MainActivity !== "undefined" && MainActivity
            ? MainActivity.wifiNetworkName : ""
        visible: Qt.platform.os === "android" && network !== "" && !page.connectionHelpOpen
        x: 0.025 * page.width
        y: 0.025 * page.pageHeight
        text: "Wi-Fi Network: " + network
        color: "white"
        font.family: GuiSettings.fontSettings.normalFamily
        font.pixelSize: GuiSettings.fontSettings.normalPixelSize
    }

    Text {
        id: chooseUnit
        visible: !page.connectionHelpOpen
        text: "Choose Unit"
        color: "white"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: listPanel.top
        anchors.bottomMargin: 10 * GuiSettings.heightScalingFactor
        font.family: GuiSettings.fontSettings.normalFamily
        font.pixelSize: GuiSettings.fontSettings.largePixelSize
    }

    // The widest console name in the list's very large size. Each font it is measured in
    // costs a font engine of its own: its font is given whole, and the list measures it
    // only once the page is complete, not in the fonts it passes through while made.
    TextMetrics {
        id: widestName
        text: "WMWMWMWMWMWMWMWM"
        font: Qt.font({ family: GuiSettings.fontSettings.normalFamily,
                        pixelSize: GuiSettings.fontSettings.veryLargePixelSize })
    }

    Rectangle {
        id: listPanel
        visible: !page.connectionHelpOpen
        y: 0.35 * page.pageHeight
        width: 0.4 * page.pageHeight
        height: 0.3 * page.pageHeight
        anchors.horizontalCenter: parent.horizontalCenter
        color: "white"
        radius: 20 / 1344 * page.pageHeight
        border.width: 5 / 1344 * page.pageHeight
        border.color: "black"

        PickerList {
            id: unitList
            objectName: "unitList"
            property bool userClickedView: false
            anchors.fill: parent
            anchors.margins: parent.border.width
            color: "transparent"
            border.width: 0
            menuModel: page.unitMenu
            itemHeight: height / 5
            selectionColor: "black"
            transitionColorNear: "#454545"
            transitionColorFar: "#CCCCCC"
            fontPixelSize: page.complete && widestName.width > width ? GuiSettings.fontSettings.largePixelSize
                                                                     : GuiSettings.fontSettings.veryLargePixelSize
            onPicked: userClickedView = true
        }
    }

    StandardButton {
        id: refreshButton
        objectName: "refreshButton"
        visible: !page.connectionHelpOpen
        width: 100 / 1344 * page.pageHeight
        height: width
        radius: width / 2
        anchors.left: listPanel.right
        anchors.leftMargin: width / 4
        anchors.verticalCenter: listPanel.verticalCenter
        VectorImage {
            objectName: "refreshIcon"
            anchors.fill: parent
            anchors.margins: parent.width / 5
            source: "qrc:/RefreshIcon"
            imageWidth: width
            imageHeight: height
            useIdealSize: false
            fillMode: Image.PreserveAspectFit
        }
        onPressedSignal: page.refresh()
    }

    Item {
        id: rememberedRow
        objectName: "rememberedRow"
        visible: page.showRememberedLogin && !page.connectionHelpOpen
        anchors.top: listPanel.bottom
        anchors.horizontalCenter: listPanel.horizontalCenter
        width: listPanel.width
        height: 128 / 1344 * page.pageHeight

        Text {
            id: loggedInAsText
            objectName: "loggedInAsText"
            anchors.verticalCenter: parent.verticalCenter
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.horizontalCenterOffset: -75 / 1344 * page.pageHeight
            text: "Logged in as: " + page.remembered.userName
            color: "white"
            font.family: GuiSettings.fontSettings.normalFamily
            font.pixelSize: GuiSettings.fontSettings.largePixelSize
        }

        StandardButton {
            objectName: "clearButton"
            anchors.left: loggedInAsText.right
            anchors.leftMargin: 0.1 * rememberedRow.height
            anchors.verticalCenter: parent.verticalCenter
            width: 150 / 1344 * page.pageHeight
            height: 64 / 1344 * page.pageHeight
            radius: page.cornerRadius
            text: "Clear"
            fontFamily: GuiSettings.fontSettings.normalFamily
            fontPixelSize: GuiSettings.fontSettings.largePixelSize
            onPressedSignal: page.remembered.clear()
        }
    }

    StandardButton {
        id: connectButton
        objectName: "connectButton"
        visible: !page.connectionHelpOpen
        y: 0.85 * page.pageHeight
        anchors.horizontalCenter: parent.horizontalCenter
        width: 200 / 1344 * page.pageHeight
        height: 100 / 1344 * page.pageHeight
        radius: page.cornerRadius
        text: "Connect"
        fontFamily: GuiSettings.fontSettings.normalFamily
        fontPixelSize: GuiSettings.fontSettings.largePixelSize
        onPressedSignal: page.attemptConnection()
    }

    StandardButton {
        objectName: "helpButton"
        visible: !page.isModal && !page.connectionHelpOpen
        y: 0.85 * page.pageHeight
        anchors.left: connectButton.right
        anchors.leftMargin: 66 / 1344 * page.pageHeight
        width: 100 / 1344 * page.pageHeight
        height: width
        radius: width / 2
        VectorImage {
            objectName: "helpIcon"
            anchors.fill: parent
            anchors.margins: parent.width / 5
            source: "qrc:/HelpIcon"
            imageWidth: width
            imageHeight: height
            useIdealSize: false
            fillMode: Image.PreserveAspectFit
        }
        onPressedSignal: page.helpRequested()
    }

    Text {
        objectName: "versionText"
        visible: !page.isModal && !page.connectionHelpOpen
        anchors.right: connectButton.left
        anchors.rightMargin: 66 / 1344 * page.pageHeight
        anchors.verticalCenter: connectButton.verticalCenter
        text: ConnectionInterface.versionString
        color: "white"
        font.family: GuiSettings.fontSettings.normalFamily
        font.pixelSize: GuiSettings.fontSettings.normalPixelSize
    }

    Text {
        objectName: "privacyLink"
        visible: !page.isModal && !page.connectionHelpOpen
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        anchors.leftMargin: 3 * page.horizontalGap
        anchors.bottomMargin: 3 * page.verticalGap
        text: "Privacy"
        font.underline: true
        color: "white"
        font.family: GuiSettings.fontSettings.normalFamily
        font.pixelSize: GuiSettings.fontSettings.normalPixelSize
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onReleased: page.openPrivacyStatement()
        }
    }

    Text {
        objectName: "importSettingsLink"
        visible: !page.isModal && GuiSettings.desktopMode && !page.connectionHelpOpen
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.rightMargin: 3 * page.horizontalGap
        anchors.bottomMargin: 3 * page.verticalGap
        text: "Import Previous Settings"
        font.underline: true
        color: "white"
        font.family: GuiSettings.fontSettings.normalFamily
        font.pixelSize: GuiSettings.fontSettings.largePixelSize
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onReleased: {
                previousSettings.visible = true
                page.importPreviousSettingsRequested()
            }
        }
    }

    OtherConnectionPage {
        id: otherConnectionPage
        objectName: "otherConnectionPage"
        anchors.fill: parent
        visible: false
        onClosed: (ok, hostname) => page.otherConnectionClosed(ok, hostname)
        onVisibleChanged: if (!visible && page.visible) page.forceActiveFocus()
    }

    PreviousSettings {
        id: previousSettings
        objectName: "previousSettings"
        anchors.fill: parent
        visible: false
        pageHeight: page.pageHeight
        horizontalGap: page.horizontalGap
        verticalGap: page.verticalGap
    }
}
