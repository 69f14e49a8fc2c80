import QtQuick
import GuiSettingsSingleton 1.0

// The right-hand column of a library list: the Factory/User switch and the Recall,
// Store New, Overwrite and Delete buttons, each greyed while it cannot act.
Column {
    id: root

    // The library list whose state and actions the column follows.
    property var list: null
    property real buttonHeight: 70
    property real cornerRadius: 10
    readonly property bool userShown: list ? list.userShown : false
    readonly property bool selected: list ? list.bLibSelected : false

    component SideButton: StandardButton {
        width: root.width
        height: root.buttonHeight
        radius: root.cornerRadius
        opacity: enabled ? 1 : 0.4
        fontColor: "white"
        fontFamily: GuiSettings.fontSettings.normalFamily
        fontPixelSize: GuiSettings.fontSettings.normalPixelSize
    }

    component SwitchButton: StandardButton {
        property bool chosen: false
        width: root.width
        height: root.buttonHeight
        radius: root.cornerRadius
        gradient: null
        color: chosen ? "white" : "transparent"
        border.color: "white"
        fontColor: chosen ? "black" : "white"
        fontFamily: GuiSettings.fontSettings.normalFamily
        fontPixelSize: GuiSettings.fontSettings.normalPixelSize
    }

    spacing: buttonHeight / 4

    SwitchButton {
        objectName: "factoryButton"
        text: "Factory"
        chosen: !root.userShown
        onPressedSignal: root.list.showUser(false)
    }
    SwitchButton {
        objectName: "userButton"
        text: "User"
        chosen: root.userShown
        onPressedSignal: root.list.showUser(true)
    }

    Item { width: 1; height: root.buttonHeight / 2 }

    SideButton {
        objectName: "recallLibraryButton"
        text: "Recall"
        enabled: root.selected
        onPressedSignal: root.list.recall()
    }
    SideButton {
        objectName: "storeLibraryButton"
        text: "Store New"
        enabled: root.userShown
        onPressedSignal: root.list.storeNew()
    }
    SideButton {
        objectName: "overwriteLibraryButton"
        text: "Overwrite"
        enabled: root.userShown && root.selected
        onPressedSignal: root.list.askOverwrite()
    }
    SideButton {
        objectName: "deleteLibraryButton"
        text: "Delete"
        enabled: root.userShown && root.selected
        onPressedSignal: root.list.askDelete()
    }
}
