import QtQuick
import GuiSettingsSingleton 1.0

// "Visible channels in bank": a button showing the count of strips in a bank; a press
// opens a list of the counts offered, whose choice is stored at once.
Item {
    id: root

    // The setting object of the count; null shows nothing.
    property var setting: null
    property real widthScalingFactor: 1.0
    property real heightScalingFactor: 1.0
    property real cornerRadius: 10
    property int horizontalGap: 10
    property int verticalGap: 10
    readonly property var counts: [{ buttonText: "8", value: 8 }, { buttonText: "12", value: 12 },
                                   { buttonText: "16", value: 16 }]
    readonly property alias button: countButton
    readonly property int count: setting ? setting.value : 0

    // The row of the current count; -1 for a count the list does not offer.
    function rowOf(count) {
        for (let i = 0; i < counts.length; ++i) {
            if (counts[i].value === count)
                return i
        }
        return -1
    }

    function openList() {
        if (typeof popupMgr === "undefined" || !popupMgr)
            return
        const origin = countButton.mapToItem(popupMgr, countButton.width + root.horizontalGap, 0)
        popupMgr.createPopup(countList, { listX: origin.x, listY: origin.y })
    }

    implicitWidth: label.implicitWidth
    implicitHeight: label.height + root.verticalGap + countButton.height

    Text {
        id: label
        objectName: "channelCountLabel"
        anchors.horizontalCenter: parent.horizontalCenter
        text: "Visible channels in bank"
        color: "white"
        font.family: GuiSettings.fontSettings.normalFamily
        font.pixelSize: GuiSettings.fontSettings.normalPixelSize
    }

    StandardButton {
        id: countButton
        objectName: "channelCountButton"
        anchors.top: label.bottom
        anchors.topMargin: root.verticalGap
        anchors.horizontalCenter: parent.horizontalCenter
        width: 200 * root.widthScalingFactor
        height: 70 * root.heightScalingFactor
        radius: root.cornerRadius
        text: root.setting ? String(root.setting.value) : ""
        fontColor: "white"
        fontFamily: GuiSettings.fontSettings.normalFamily
        fontPixelSize: GuiSettings.fontSettings.normalPixelSize
        onPressedSignal: root.openList()
    }

    Component {
        id: countList
        Item {
            id: popupContent
            objectName: "channelCountPopup"
            property real listX: 0
            property real listY: 0
            readonly property alias list: list

            function closePopup() {
                if (parent && typeof parent.closePopup === "function")
                    parent.closePopup()
            }

            anchors.fill: parent

            MouseArea {
                anchors.fill: parent
                onReleased: popupContent.closePopup()
            }

            ShowRecallObserver {
                onRecallStart: popupContent.closePopup()
            }

            SelectionList {
                id: list
                objectName: "channelCountList"
                x: popupContent.listX
                // Moved up where it would leave the popup area at the bottom.
                y: Math.max(0, Math.min(popupContent.listY, popupContent.height - height))
                width: 200 * root.widthScalingFactor
                itemHeight: 100 * root.heightScalingFactor
                height: itemHeight * root.counts.length
                model: root.counts
                currentIndex: root.rowOf(root.count)
                radius: root.cornerRadius
                gradient: theme.inverseBackgroundGradient
                font: GuiSettings.fontSettings.normalFamily
                fontPixelSize: GuiSettings.fontSettings.largePixelSize
                onPressed: {
                    if (root.setting && currentIndex >= 0 && currentIndex < root.counts.length)
                        root.setting.value = root.counts[currentIndex].value
                    popupContent.closePopup()
                }
            }
        }
    }
}
