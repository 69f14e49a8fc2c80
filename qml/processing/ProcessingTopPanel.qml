import QtQuick
import OvQml 1.0
import ConnectionInterfaceSingleton 1.0

// The content of the selected processing tab: one page per processing type, all filling
// the panel, exactly the one of the selected tab shown. The choice follows the menu's
// selected index when it changes or is refreshed, and holds while the index lies beyond
// the tab list (the list is rebuilt after the index changes, then refreshed).
Rectangle {
    id: panel

    property real heightScalingFactor: 1
    property real widthScalingFactor: 1
    property real cornerRadius: 10 * widthScalingFactor
    // "bottom" while the divider rests at the bottom: the pages take their extended layout.
    property string barPosition: "middle"
    // The processing type shown (ProcessingType.CHANNEL ...).
    property int shownType: ProcessingType.CHANNEL

    readonly property var menu: ConnectionInterface.menu
    readonly property string pageState: barPosition === "bottom" ? "extended" : "normal"

    function refreshShownType() {
        if (!menu || !menu.processingTypeList)
            return
        const list = menu.processingTypeList
        const index = menu.selectedProcessingIndex
        if (index < 0 || index >= list.count)
            return
        const entry = list.get(index)
        if (entry)
            shownType = entry.typeId
    }

    // The page of a processing type, or null.
    function pageOf(typeId) {
        for (let i = 0; i < pages.count; ++i) {
            const page = pages.itemAt(i)
            if (page && page.typeId === typeId)
                return page
        }
        return null
    }

    color: "transparent"
    radius: cornerRadius
    border.width: 1
    // No frame around the channel page.
    border.color: shownType === ProcessingType.CHANNEL ? "transparent" : "black"

    Component.onCompleted: refreshShownType()

    Connections {
        target: panel.menu
        function onSelectedProcessingIndexChanged() { panel.refreshShownType() }
        function onForceRefreshSelectedProcessingIndexSignal() { panel.refreshShownType() }
    }

    // The content pages of the processing blocks, each made the first time it shows. A
    // page this version does not have yet stands in by name: ProcessingPEQContent,
    // ProcessingHPFContent, ProcessingGateContent, ProcessingCompressorContent and
    // ProcessingGEQContent. The channel tab shows the preamp page until the channel
    // content page that embeds it exists.
    Repeater {
        id: pages
        model: [
            { typeId: ProcessingType.PEQ, name: "ProcessingPEQContent", page: "" },
            { typeId: ProcessingType.HPF, name: "ProcessingHPFContent", page: "" },
            { typeId: ProcessingType.INSERT, name: "ProcessingInsertContent", page: "ProcessingInsertContent" },
            { typeId: ProcessingType.CHANNEL, name: "ProcessingChannelContent", page: "ProcessingPreampContent" },
            { typeId: ProcessingType.GATE, name: "ProcessingGateContent", page: "" },
            { typeId: ProcessingType.COMPRESSOR, name: "ProcessingCompressorContent", page: "" },
            { typeId: ProcessingType.GEQ, name: "ProcessingGEQContent", page: "" }
        ]

        delegate: Item {
            id: slot
            required property var modelData
            readonly property int typeId: modelData.typeId
            readonly property alias content: content
            objectName: modelData.name
            anchors.fill: parent
            visible: panel.shownType === typeId
            state: panel.pageState
            states: [ State { name: "normal" }, State { name: "extended" } ]

            MadeWhenShown {
                id: content
                objectName: slot.modelData.name + "Loader"
                source: slot.modelData.page !== "" ? "qrc:/" + slot.modelData.page + ".qml" : "qrc:/PagePlaceholder.qml"
                onLoaded: {
                    if (slot.modelData.page === "") {
                        item.pageName = slot.modelData.name
                        return
                    }
                    item.heightScalingFactor = Qt.binding(() => panel.heightScalingFactor)
                    item.widthScalingFactor = Qt.binding(() => panel.widthScalingFactor)
                    item.state = Qt.binding(() => panel.pageState)
                }
            }
        }
    }
}
