import QtQuick
import GuiSettingsSingleton 1.0

// One end of an insert (a send side or the return): what it is routed to now, the
// pickers of the socket type and the socket being edited, and what else uses that
// socket.
Item {
    id: root

    property string currentText: ""
    property var typeModel: null
    property var indexModel: null
    property string assignmentText: ""
    property real gap: 8

    readonly property real rowHeight: (height - 3 * gap) / 4

    PanelLabel {
        objectName: "currentRoute"
        width: parent.width
        height: root.rowHeight
        text: root.currentText
    }

    PickerList {
        objectName: "typePicker"
        y: root.rowHeight + root.gap
        width: (parent.width - root.gap) / 2
        height: 2 * root.rowHeight + root.gap
        itemHeight: root.rowHeight * 0.7
        fontPixelSize: GuiSettings.fontSettings.smallPixelSize
        menuModel: root.typeModel
    }

    PickerList {
        objectName: "indexPicker"
        x: (parent.width + root.gap) / 2
        y: root.rowHeight + root.gap
        width: (parent.width - root.gap) / 2
        height: 2 * root.rowHeight + root.gap
        itemHeight: root.rowHeight * 0.7
        fontPixelSize: GuiSettings.fontSettings.smallPixelSize
        menuModel: root.indexModel
    }

    PanelLabel {
        objectName: "assignment"
        y: 3 * (root.rowHeight + root.gap)
        width: parent.width
        height: root.rowHeight
        text: root.assignmentText
        font.pixelSize: GuiSettings.fontSettings.verySmallPixelSize
    }
}
