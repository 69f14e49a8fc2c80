import QtQuick
import OvQml 1.0
import ConnectionInterfaceSingleton 1.0
import GuiSettingsSingleton 1.0

// The insert of the selected channel: where its send (both sides of a stereo channel)
// goes and where its return comes from, edited apart from the console's insert until
// Apply; the operating level, Unassign (confirmed first), Cancel, and the insert's in
// switch. An insert on an FX unit has one send and a fixed level.
Item {
    id: root

    property real heightScalingFactor: 1
    property real widthScalingFactor: 1

    readonly property QtObject selection: ConnectionInterface.channelManager ? ConnectionInterface.channelManager.selected
                                                                            : null
    readonly property var channel: selection ? selection.channel : null
    readonly property var drivers: selection ? selection.channelDrivers : null
    readonly property var holder: drivers ? drivers.insertDriverHolder : null
    readonly property var insert: holder ? holder.insertDriver : null
    readonly property bool fxUnit: !!insert && insert.isFxUnit
    readonly property bool stereoAudio: !!channel && channel.isAudioChannel && !!channel.isStereo
    readonly property real gap: Math.round(10 * widthScalingFactor)
    // The extended layout's rows take a third of the height, the normal one's half.
    readonly property real rowHeight: Math.round((height - 3 * gap) / (state === "extended" ? 3 : 2))
    readonly property real halfWidth: (width - 3 * gap) / 2

    function pickedPast(model) {
        return !!model && model.currentIndex > 0
    }

    states: [ State { name: "normal" }, State { name: "extended" } ]
    state: "normal"

    TitledPanel {
        id: sendPanel
        objectName: "insertSendPanel"
        x: root.gap
        y: root.gap
        width: root.width - 2 * root.gap
        height: root.rowHeight
        title: "Send"
        titleHeight: Math.round(36 * root.heightScalingFactor)
        radius: Math.round(10 * root.widthScalingFactor)

        InsertRoutePicker {
            objectName: "leftSend"
            x: root.gap
            y: sendPanel.titleHeight + root.gap / 2
            width: root.halfWidth - root.gap
            height: sendPanel.height - y - root.gap / 2
            gap: root.gap / 2
            currentText: root.insert ? root.insert.currentLeftSend : ""
            typeModel: root.insert ? root.insert.sendLTypeModel : null
            indexModel: root.insert ? root.insert.sendLIndexModel : null
            assignmentText: root.insert ? root.insert.leftSendAssignment : ""
        }
        InsertRoutePicker {
            objectName: "rightSend"
            x: root.halfWidth + root.gap
            y: sendPanel.titleHeight + root.gap / 2
            width: root.halfWidth - root.gap
            height: sendPanel.height - y - root.gap / 2
            gap: root.gap / 2
            enabled: root.stereoAudio && !root.fxUnit
            opacity: enabled ? 1 : 0.5
            currentText: root.insert ? root.insert.currentRightSend : ""
            typeModel: root.insert ? root.insert.sendRTypeModel : null
            indexModel: root.insert ? root.insert.sendRIndexModel : null
            assignmentText: root.insert ? root.insert.rightSendAssignment : ""
        }
        PermissionCover { permission: QtUserPermissionManager.USER_PERMISSION_IOPATCH_OUTPUT_INSERT_FX }
    }

    TitledPanel {
        id: returnPanel
        objectName: "insertReturnPanel"
        x: root.gap
        y: sendPanel.y + sendPanel.height + root.gap
        width: root.halfWidth
        height: root.rowHeight
        title: "Return"
        titleHeight: sendPanel.titleHeight
        radius: sendPanel.radius

        InsertRoutePicker {
            objectName: "insertReturn"
            x: root.gap
            y: returnPanel.titleHeight + root.gap / 2
            width: returnPanel.width - 2 * root.gap
            height: returnPanel.height - y - root.gap / 2
            gap: root.gap / 2
            currentText: root.insert ? root.insert.currentReturn : ""
            typeModel: root.insert ? root.insert.returnTypeModel : null
            indexModel: root.insert ? root.insert.returnIndexModel : null
            assignmentText: root.insert ? root.insert.returnAssignment : ""
        }
        PermissionCover { permission: QtUserPermissionManager.USER_PERMISSION_IOPATCH_OUTPUT_INSERT_FX }
    }

    InsertActions {
        objectName: "insertActions"
        x: returnPanel.x + returnPanel.width + root.gap
        y: returnPanel.y
        width: root.halfWidth
        height: root.rowHeight
        gap: root.gap
        insert: root.insert
        insertInDriver: root.holder ? root.holder.insertInDriver : null
        channel: root.channel
        levelEnabled: root.pickedPast(root.insert ? root.insert.sendLTypeModel : null)
                      && root.pickedPast(root.insert ? root.insert.returnTypeModel : null) && !root.fxUnit
        onUnassignAsked: unassignQuestion.visible = true
    }

    // "Insert Invalid" over the page while the console's insert is broken.
    Row {
        objectName: "insertInvalid"
        visible: !!root.insert && root.insert.insertBroken
        anchors.right: parent.right
        anchors.rightMargin: 2 * root.gap
        y: sendPanel.y + root.gap / 2
        height: sendPanel.titleHeight - root.gap
        spacing: root.gap / 2
        Image {
            objectName: "insertInvalidCross"
            height: parent.height
            width: height
            source: "qrc:/CrossRed"
            sourceSize: Qt.size(64, 64)
        }
        PanelLabel {
            height: parent.height
            text: "Insert Invalid"
            color: "red"
        }
    }

    Item {
        id: unassignQuestion
        objectName: "unassignQuestion"
        anchors.fill: parent
        visible: false
        z: 5

        function closePopup() { visible = false }

        TwoButtonPopupDialog {
            objectName: "unassignDialog"
            line1Text: "Unassign"
            line2Text: "Insert on currently selected channel will be unassigned.\n Continue?"
            butttonModel: yesNo
            onClosed: (yes) => {
                if (yes && root.insert)
                    root.insert.unassign()
                closePopup()
            }
        }
    }
}
